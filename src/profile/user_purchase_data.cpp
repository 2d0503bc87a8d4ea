#include "profile/user_purchase_data.h"

#include "engine/core/random.h"
#include "framework/records/stored.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr const char* kPurchaseTable = "UserPurchaseData";
const Stored<float> kSpent{kPurchaseTable, "PurchaseNum"};
const Stored<bool> kMadeBigPurchase{kPurchaseTable, "Purchase10Above"};
const StoredFamily<int> kWins{kPurchaseTable, "TodayWinNum_"};
const StoredFamily<int> kTips{kPurchaseTable, "TodayTipNum_"};
const StoredFamily<bool> kBoughtOnDay{kPurchaseTable, "TodayBuyGiftBag_"};
const StoredFamily<bool> kBagBought{kPurchaseTable, "BuyGiftBagByID_"};
const Stored<int> kLastBag{kPurchaseTable, "NowGiftBagID"};
const StoredFamily<int> kBagOfDay{kPurchaseTable, "TodayGiftBagID_"};

constexpr int kGiftBagLevel = 11;
constexpr float kBigSpending = 10;
constexpr int kPlentyOfGold = 1000;
constexpr int kPlentyOfBoosters = 15;

bool IsWellOff(const UserData& user) {
  int boosters = 0;
  for (int id = 1; id <= UserData::kBoosterCount; ++id) boosters = SaturatingAdd(boosters, user.GetUserPropByID(id));
  return user.GetUserGold() >= kPlentyOfGold && boosters >= kPlentyOfBoosters;
}

std::vector<int> SuitableBags() {
  if (kMadeBigPurchase.Get()) return {6, 5};
  if (kSpent.Get() > kBigSpending) return {4, 5};
  if (kSpent.Get() > 0) return {3, 4};
  if (IsWellOff(*UserData::Instance)) return {1, 2, 3, 4};
  return {1, 2};
}

}  // namespace

float UserPurchaseData::GetPurchaseNum() const { return kSpent.Get(); }
void UserPurchaseData::AddPurchaseNum(float num) { kSpent.Set(GetPurchaseNum() + num); }
bool UserPurchaseData::GetPurchase10Above() const { return kMadeBigPurchase.Get(); }
void UserPurchaseData::SetPurchase10Above() { kMadeBigPurchase.Set(true); }

int UserPurchaseData::GetTodayWinNum() const { return kWins.Today().Get(); }
void UserPurchaseData::AddTodayWinNum() { kWins.Today().Add(1); }
int UserPurchaseData::GetTodayTipNum() const { return kTips.Today().Get(); }
void UserPurchaseData::AddTodayTipNum() { kTips.Today().Add(1); }

bool UserPurchaseData::GetTodayBuyGiftBag() const { return kBoughtOnDay.Today().Get(); }
void UserPurchaseData::SetTodayBuyGiftBag(bool isBuy) { kBoughtOnDay.Today().Set(isBuy); }
bool UserPurchaseData::GetBuyGiftBagByID(int id) const { return kBagBought.For(id).Get(); }

void UserPurchaseData::SetBuyGiftBagByID(int id) {
  kBagBought.For(id).Set(true);
  SetTodayBuyGiftBag(true);
}

int UserPurchaseData::GetNowGiftBagID() const { return kLastBag.Get(); }
void UserPurchaseData::SetNowGiftBagID(int id) { kLastBag.Set(id); }
int UserPurchaseData::GetTodayGiftBagID() const { return kBagOfDay.Today().Get(); }

void UserPurchaseData::SetTodayGiftBagID(int id) {
  kBagOfDay.Today().Set(id);
  SetNowGiftBagID(id);
}

int UserPurchaseData::GetGiftBagID() {
  if (const int chosen = GetTodayGiftBagID(); chosen != kNotChosen) return chosen;
  std::vector<int> bags = SuitableBags();
  std::erase_if(bags, [this](int id) { return GetBuyGiftBagByID(id); });
  if (bags.empty()) {
    SetTodayGiftBagID(kNoneLeft);
    return kNotChosen;
  }
  if (bags.size() > 1) std::erase(bags, GetNowGiftBagID());
  const int bag = Random::Game().Pick(bags);
  SetTodayGiftBagID(bag);
  return bag;
}

bool UserPurchaseData::GetTodyGiftBagOpen() {
  const UserData& user = *UserData::Instance;
  if (user.GetChristmasGiftShow() || user.GetUserLevel() < kGiftBagLevel) return false;
  return GetGiftBagID() > kNotChosen && !GetTodayBuyGiftBag();
}

}  // namespace mirvo
