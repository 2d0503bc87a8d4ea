/*
 * Remembers which offers and requests the player has answered, and decides when seasonal things
 * are shown. The yes-or-no answers are only ever set here, never taken back, while the offer
 * counts go by the day. Seasonal display depends on the local clock alone, and the seasonal task
 * and its points are stored apart from it.
 */
#include "profile/user_data.h"

#include "engine/core/time.h"
#include "framework/records/stored.h"

namespace mirvo {
namespace {

const Stored<bool> kLiked{"Huodong", "FacebookLike"};
const Stored<bool> kLikeWindowShown{"Huodong", "GetFacebookLikeOpen"};
const Stored<bool> kRated{"Huodong", "RateUs"};
const Stored<bool> kMovesOfferBought{"Huodong", "SpecialOfferBuyMove"};
const StoredFamily<int> kMovesOffers{"Huodong", "SpecialOfferBuyMoveNum_"};
const Stored<bool> kLimitedOfferBought{"Huodong", "LimitedOffer"};
const StoredFamily<int> kLimitedOffers{"Huodong", "LimitedOfferNum_"};
// With no task chosen this is -1, which matches neither of the task numbers 0 and 4 that the
// profile scores. A default of 0 would count passed levels towards a task nobody set.
const Stored<int> kSeasonTask{"Christmas", "nowTaskIndex", -1};
const Stored<int> kSeasonPoints{"Christmas", "TaskNum"};
const StoredFamily<int> kSeasonCount{"Christmas", "ChristmasNum_"};

constexpr int kLimitedOffersPerDay = 2;
constexpr int kMaxSeasonPoints = 30;
constexpr int kChristmasYear = 2019;
constexpr int kNewYearGiftDays = 7;

}  // namespace

bool UserData::GetFacebookLike() const { return kLiked.Get(); }
void UserData::SetFacebookLike() { kLiked.Set(true); }
bool UserData::GetFacebookLikeOpen() const { return kLikeWindowShown.Get(); }
void UserData::SetFacebookLikeOpen() { kLikeWindowShown.Set(true); }
bool UserData::GetRateUs() const { return kRated.Get(); }
void UserData::SetRateUs() { kRated.Set(true); }

bool UserData::GetSpecialOfferBuyMove() const { return kMovesOfferBought.Get(); }
void UserData::SetSpecialOfferBuyMove() { kMovesOfferBought.Set(true); }
void UserData::AddSpecialOfferBuyMoveNum() { kMovesOffers.Today().Add(1); }

bool UserData::GetLimitedOffer() const { return kLimitedOfferBought.Get(); }
void UserData::SetLimitedOffer() { kLimitedOfferBought.Set(true); }
void UserData::AddLimitedOfferNum() { kLimitedOffers.Today().Add(1); }

bool UserData::GetLimitedOfferOpen() const {
  // Buying closes the offer for good. Otherwise it is open with 0 or 1 counted today and closed at
  // 2, until the next day starts a new count.
  return !GetLimitedOffer() && kLimitedOffers.Today().Get() < kLimitedOffersPerDay;
}

// True for the whole year, not just for December.
bool UserData::GetChristmasShow() const { return Clock::LocalNow().year == kChristmasYear; }

bool UserData::GetNewYearGiftShow() const {
  // Read once, so that year, month and day belong to the same moment.
  const DateTime now = Clock::LocalNow();
  // Covers January 1 to 7. The year of the Christmas event is left out, so at a given moment the
  // two are never both shown.
  return now.year != kChristmasYear && now.month == 1 && now.day <= kNewYearGiftDays;
}

int UserData::GetChristmasTaskIndex() const { return kSeasonTask.Get(); }
// The limit of 30 is passed along with the points; these are not kept by day, unlike the count
// below.
void UserData::AddChristmasTaskNum(int num) { kSeasonPoints.Add(num, kMaxSeasonPoints); }
int UserData::GetChristmasNum() const { return kSeasonCount.Today().Get(); }
void UserData::AddChristmasNum() { kSeasonCount.Today().Add(1); }

}  // namespace mirvo
