/*
 * Tracks three chests: one filled by stars, one reached by level, and one opened by collecting
 * keys within a time limit. The level and key chests store the level of the next chest and move it
 * on by a fixed step. For the key chest that stored level also names its keys, its end mark and
 * its countdown, so changing it switches them all to the next chest at once. Changes to stars and
 * chest levels are followed by a call to FacebookManager.
 */
#include "profile/user_data.h"

#include "framework/records/stored.h"
#include "social/facebook_manager.h"

namespace mirvo {
namespace {

const Stored<int> kStars{UserData::kTable, "StarBox"};
// The default is one whole step, so a new player's first chest waits at that level and not at 0.
const Stored<int> kLevelChest{UserData::kTable, "NexMagicBoxLevel", UserData::GetUseMagicBox()};
const Stored<int> kKeyChest{"Activity", "NextXinshibaoxiang", UserData::GetXinshibaoxiangNum()};
// By the chest's level.
const StoredFamily<bool> kKeyChestEnded{"Activity", "NextXinshibaoxiang_end_"};
const StoredFamily<int> kKeys{"Activity", "XianshibaoxiangYaoshiNum_"};

/// From this level on, the player needs no introduction to a new chest.
constexpr int kQuietKeyChestLevel = 160;

// Built from the current chest's level, so the next chest gets a countdown of its own.
StoredCountDown KeyChestTime() { return {fmt::format("Xianshibaoxiang{}", kKeyChest.Get()), 3 * kSecondsPerDay}; }

}  // namespace

int UserData::GetUserStarBox() const { return kStars.Get(); }
bool UserData::CanUseStarBox() const { return GetUserStarBox() >= GetUserStarBoxNeedNum(); }

void UserData::AddUserStarBox() {
  kStars.Add(1);
  FacebookManager::UpUserNextStarBox();
}

// Keeps what is left over: if 20 were needed, 23 stars would leave 3. With too few stars the
// result is 0, never a negative number.
void UserData::UseStarBox() { kStars.Set(CanUseStarBox() ? GetUserStarBox() - GetUserStarBoxNeedNum() : 0); }

int UserData::GetNexMagicBoxLevel() const { return kLevelChest.Get(); }
bool UserData::GetCanUseMgicBox() const { return GetUserSelectLevel() >= GetNexMagicBoxLevel(); }

void UserData::AddNexMagicBoxLevel() {
  kLevelChest.Add(GetUseMagicBox());
  FacebookManager::UpUserNextLevelBox();
}

int UserData::GetNextXinshibaoxiang() const { return kKeyChest.Get(); }

bool UserData::GetXianshibaoxiangOpen() const {
  const int chest = GetNextXinshibaoxiang();
  // One level is added because the chest opens when its level is the next to play: a chest at 20
  // opens with 19 levels passed.
  return SaturatingAdd(GetUserLevel(), 1) >= chest && !kKeyChestEnded.For(chest).Get();
}

bool UserData::ShowXianshibaoxian() const {
  const int level = GetUserSelectLevel();
  return level == GetNextXinshibaoxiang() && level < kQuietKeyChestLevel;
}

int UserData::GetXianshibaoxiangYaoshiNum() const { return kKeys.For(GetNextXinshibaoxiang()).Get(); }
void UserData::AddXianshibaoxiangYaoshiNum() { kKeys.For(GetNextXinshibaoxiang()).Add(1); }

bool UserData::EarnsXianshibaoxiangYaoshi() const {
  // Stricter than being open, since the chest's own level must be passed: a chest at 20 opens at
  // 19 but earns keys from 20 on, until it has enough.
  return GetXianshibaoxiangOpen() && GetUserLevel() >= GetNextXinshibaoxiang() &&
         GetXianshibaoxiangYaoshiNum() < GetXianshibaoxiangNeedYaoshiNum();
}
std::string UserData::GetXianshibaoxiangTime() { return KeyChestTime().Get()->GetCurrentTimeHMS(); }

void UserData::UpXianshibaoxiang() {
  if (!GetXianshibaoxiangOpen()) return;
  // Taken before the chest moves on, so it stays the countdown of the chest being closed.
  const StoredCountDown time = KeyChestTime();
  // A chest with enough keys stays open even after its time, so only an unfilled one is ended
  // here.
  if (!time.Get()->IsTimeUp() || GetXianshibaoxiangYaoshiNum() >= GetXianshibaoxiangNeedYaoshiNum()) return;
  time.Restart();
  SetXinshibaoxiangEnd();
}

void UserData::SetXinshibaoxiangEnd() {
  // Read before the move, as the end mark belongs to this chest and kKeyChest will already hold
  // the next one.
  const int chest = GetNextXinshibaoxiang();
  Logger::Info(" 限时宝箱结束  {}", chest);
  // Moving on comes first: if the game were killed with the current chest marked as ended, no other would ever open.
  kKeyChest.Add(GetXinshibaoxiangNum());
  kKeyChestEnded.For(chest).Set(true);
  FacebookManager::UpUserNextXinshibaoxiang();
}

}  // namespace mirvo
