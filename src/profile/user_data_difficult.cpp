/*
 * Stores how far the player is on the difficult chain and how many progress rewards were taken,
 * apart from the main chain's records.
 */
#include "profile/user_data_difficult.h"

#include "framework/records/stored.h"
#include "social/facebook_manager.h"

namespace mirvo {
namespace {

const Stored<int> kDifficultLevel{"UserDataDifficult", "UserLevel"};
const Stored<int> kRewardsTaken{"UserDataDifficult", "RewardCount"};

}  // namespace

int UserDataDifficult::GetUserLevel() const { return kDifficultLevel.Get(); }
// With 5 levels passed this gives 6; with all 20 passed it gives 20, so the last level stays
// playable.
int UserDataDifficult::GetUserSelectLevel() const { return std::min(GetUserLevel(), GetMaxLevel() - 1) + 1; }
void UserDataDifficult::SetUserLevel(int level) { kDifficultLevel.Set(std::min(level, GetMaxLevel())); }

void UserDataDifficult::AddUserLevel() {
  // The level to play becomes the last one passed, which at the end of the chain changes nothing.
  SetUserLevel(GetUserSelectLevel());
  FacebookManager::UpUserDifficultLevel();
}

int UserDataDifficult::GetRewardCount() const { return kRewardsTaken.Get(); }
void UserDataDifficult::SetRewardCount() { kRewardsTaken.Add(1); }

}  // namespace mirvo
