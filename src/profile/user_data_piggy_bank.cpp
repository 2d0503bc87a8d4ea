#include "profile/user_data.h"

#include "framework/records/stored.h"

namespace mirvo {
namespace {

const Stored<int> kBankGold{"Activity", "JinzhuGold"};
const Stored<bool> kBankWindowShown{"Activity", "JinzhuOpen"};
const StoredCountDown kBankLock{"JinzhuLock", 2 * kSecondsPerDay};

constexpr int kBankLevel = 35;
constexpr int kGoldPerStar = 200;

}  // namespace

bool UserData::GetJinzhuShow() const { return !GetJinzhuLock() && GetUserLevel() >= kBankLevel; }
int UserData::GetJinzhuGold() const { return kBankGold.Get(); }

void UserData::AddJinzhuGold(int star) {
  if (GetJinzhuShow()) AddJinzhuGoldCDK(SaturatingMultiply(star, kGoldPerStar));
}

void UserData::AddJinzhuGoldCDK(int gold) { kBankGold.Add(gold, GetJinzhuMaxGold()); }
void UserData::DelJinzhuGold() { kBankGold.Set(0); }

bool UserData::GetJinzhuLock() const { return kBankLock.IsRunning(); }
void UserData::SetJinzhuLock() { kBankLock.Restart(); }

bool UserData::GetJinzhuWindowOpen() const { return !GetJinzhuLock() && kBankWindowShown.Get(); }
void UserData::SetJinzhuWindowOpen() { kBankWindowShown.Set(true); }

}  // namespace mirvo
