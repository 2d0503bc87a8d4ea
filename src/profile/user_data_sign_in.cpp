#include "profile/user_data.h"

#include "engine/core/time.h"
#include "framework/records/stored.h"

namespace mirvo {
namespace {

const Stored<int> kDayToClaim{UserData::kTable, "SigninNum", 1};

constexpr int kSignInLevel = 5;
constexpr int kCycleDays = 7;

/// Unlike the other keys of a day, this one has the year.
Stored<bool> ClaimedToday() {
  const DateTime now = Clock::LocalNow();
  return {UserData::kTable, fmt::format("SigninDay{}_{}_{}", now.year, now.month, now.day)};
}

}  // namespace

bool UserData::GetTodaySininOpen() const { return GetUserLevel() >= kSignInLevel; }
bool UserData::GetTodaySinin() const { return ClaimedToday().Get(); }
void UserData::ClearTodySignin() { ClaimedToday().Set(false); }

void UserData::SetTodySignin() {
  ClaimedToday().Set(true);
  AddSigninNum();
}

int UserData::GetSigninNum() const { return kDayToClaim.Get(); }
void UserData::AddSigninNum() { kDayToClaim.Set(GetSigninNum() % kCycleDays + 1); }

std::string UserData::GetNextSigninTime() const {
  const DateTime now = Clock::LocalNow();
  const int sinceMidnight = now.hour * kSecondsPerHour + now.minute * kSecondsPerMinute + now.second;
  return CountDownTimerManager::SecondsToHMS(kSecondsPerDay - sinceMidnight);
}

}  // namespace mirvo
