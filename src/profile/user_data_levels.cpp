/*
 * Follows the player along the main chain of levels: the last level passed, wins, losses, the
 * winning streak and the mark of a level under way. StartLevel takes a life and sets the mark; a
 * cancel, a loss or EndLevelUnderWay clears it. A mark still set later means that the level was
 * left unfinished, and LoseLevelLeftUnderWay then costs the player the streak. Levels of the
 * difficult chain share the lives and the daily loss count but leave the streak and the mark
 * alone.
 */
#include "profile/user_data.h"

#include <array>
#include "engine/application.h"
#include "framework/records/record_manager.h"
#include "framework/records/stored.h"
#include "meta/first_purchase_bonus_window.h"
#include "profile/background_levels.h"
#include "profile/user_data_difficult.h"
#include "profile/user_purchase_data.h"
#include "social/facebook_manager.h"

namespace mirvo {
namespace {

const Stored<int> kLevel{UserData::kTable, "UserLevel"};
const StoredFamily<int> kStagesByVersion{UserData::kTable, "UserStageLevel_"};
// Shown until it is turned off, as the default is true.
const Stored<bool> kShowGiftCodeButton{UserData::kTable, "ShowBtn_cdkOfLevel", true};
const Stored<int> kWinsSinceLoss{UserData::kTable, "GameWin"};
const Stored<int> kStreak{UserData::kTable, "NowWinningStreak"};
/// Set from the start of a level of the main chain until it is won or lost.
const Stored<bool> kLevelUnderWay{UserData::kTable, "LevelUnderWay"};
const StoredFamily<int> kLosses{UserData::kTable, "LoseNumByLevel_"};
const StoredFamily<int> kDifficultLosses{UserData::kTable, "DifficultLoseNumByLevel_"};
const StoredFamily<int> kDailyWins{"GameWinNum", "Win_"};
const StoredFamily<int> kDailyLosses{"GameWinNum", "Lose_"};
// A level with no record reads as 1 here, while the entries below give no such default.
const StoredFamily<int> kLoggedFailures{"Activity", "AliyunFailCount_", 1};
const StoredFamily<int> kLoggedEntries{"Activity", "AliYunEntryCount_"};

constexpr int kFirstPurchaseOfferLevel = 11;
constexpr int kStreakLevel = 50;
// The seasonal tasks that the profile scores.
constexpr int kPassLevelsTask = 0;
constexpr int kWinStarsTask = 4;

// Stages are stored under the version of the game, so another version has a count of its own.
Stored<int> Stages() { return kStagesByVersion.For(Application::ThisDevice().version); }

}  // namespace

// No level passed is the least: below it the level to play would be one that is not there.
int UserData::GetUserLevel() const { return std::max(kLevel.Get(), 0); }
// With 7 levels passed this gives 8. Once the last level is passed it stays at that level, and the
// subtraction before the addition keeps the result within the chain.
int UserData::GetUserSelectLevel() const { return std::min(GetUserLevel(), GetMaxLevel() - 1) + 1; }

void UserData::SetUserLevel(int level) {
  // Only the upper bound is applied on writing; GetUserLevel takes care of the lower one.
  kLevel.Set(std::min(level, GetMaxLevel()));
  FacebookManager::UpUserLevel();
  if (level >= kFirstPurchaseOfferLevel) FirstPurchaseBonusWindow::StartCountdown();
}

void UserData::AddUserLevel() {
  // Task progress is counted even when the last level is won again and the level itself can't
  // rise.
  if (GetChristmasTaskIndex() == kPassLevelsTask) AddChristmasTaskNum(1);
  AddTaskNumByType(PetTask::LevelsPassed, 1);
  // GetUserSelectLevel is one above the last level passed, so setting it moves the player on by
  // one, up to the last level.
  SetUserLevel(GetUserSelectLevel());
}

int UserData::GetUserStageLevel() const { return Stages().Get(); }
void UserData::SetUserStageLevel(int level) { Stages().Set(level); }
void UserData::AddUserStageLevel() { Stages().Add(1); }

int UserData::GetBGIndex() const {
  // Counts the bounds that are at or below the player's level, which needs the list in ascending
  // order. With bounds of 10 and 20, level 9 would give 0, level 10 would give 1 and level 25
  // would give 2.
  const auto* const next = std::ranges::upper_bound(kBackgroundLevels, GetUserLevel());
  return static_cast<int>(next - kBackgroundLevels.begin());
}

bool UserData::IsShowBtn_cdkOfLevel() const { return kShowGiftCodeButton.Get(); }
void UserData::SetIsShowBtn_cdkOfLevel(bool show) { kShowGiftCodeButton.Set(show); }

void UserData::GameWin(int star) {
  // Wins on the difficult chain score no tasks and don't touch the wins since the last loss.
  if (UserDataDifficult::Instance->isDifficultLevel) return;
  if (GetChristmasTaskIndex() == kWinStarsTask) AddChristmasTaskNum(star);
  AddTaskNumByType(PetTask::StarsWon, star);
  gameWin = true;
  kWinsSinceLoss.Add(1);
  UserPurchaseData::Instance->AddTodayWinNum();
}

void UserData::StartLevel(bool isDifficult) {
  // Life and mark are saved together, so a level can't be marked as started without its life being
  // paid. With infinite life running no life is taken, but the mark is still set.
  RecordManager::Atomically([&] {
    if (!GetInfiniteLife()) DelUserLife(1);
    if (!isDifficult) kLevelUnderWay.Set(true);
  });
}

void UserData::StartLevelBeforeItsScene(bool isDifficult) {
  StartLevel(isDifficult);
  levelStarted_ = true;
}

void UserData::CancelLevel(bool isDifficult) {
  // Undoes a start without counting a loss, so the streak stays. If lives have refilled to the
  // limit meanwhile, the returned one goes to the box as "Cancel".
  RecordManager::Atomically([&] {
    if (!GetInfiniteLife()) AddUserLife(1, "Cancel");
    if (!isDifficult) kLevelUnderWay.Set(false);
  });
}

void UserData::EndLevelUnderWay() { kLevelUnderWay.Set(false); }

void UserData::LoseLevelLeftUnderWay() {
  // Makes the call harmless when no level was left, and a second call does nothing.
  if (!kLevelUnderWay.Get()) return;
  // Only the streak and the mark change here; the loss counts and the wins since the last loss
  // stay as they were.
  RecordManager::Atomically([] {
    kStreak.Set(0);
    kLevelUnderWay.Set(false);
  });
}

void UserData::GameLose() {
  const bool difficult = UserDataDifficult::Instance->isDifficultLevel;
  // One save, so that a refused one leaves the level as it was, to be lost again whole.
  RecordManager::Atomically([&] {
    AddGameLoseNum();
    // This return leaves only the lambda. A difficult loss has by then been added to the daily
    // count, and the streak, mark and wins below are skipped.
    if (difficult) return AddDifficultLoseNumByLevel();
    AddLoseNumByLevel();
    kStreak.Set(0);
    // Cleared in the same save as the streak, so this loss is not taken later for a level left
    // unfinished.
    EndLevelUnderWay();
    kWinsSinceLoss.Set(0);
  });
  if (!difficult) gameWin = false;
}

// Losses belong to the level being played, not the last one passed, so passing a level moves on to
// another count.
int UserData::GetLoseNumByLevel() const { return kLosses.For(GetUserSelectLevel()).Get(); }
void UserData::AddLoseNumByLevel() { kLosses.For(GetUserSelectLevel()).Add(1); }
int UserData::GetDifficultLoseNumByLevel() const { return kDifficultLosses.For(GetUserSelectLevel()).Get(); }
void UserData::AddDifficultLoseNumByLevel() { kDifficultLosses.For(GetUserSelectLevel()).Add(1); }

int UserData::GetGameWinNum() const { return kDailyWins.Today().Get(); }
void UserData::AddGameWinNum() { kDailyWins.Today().Add(1); }
int UserData::GetGameLoseNum() const { return kDailyLosses.Today().Get(); }
void UserData::AddGameLoseNum() { kDailyLosses.Today().Add(1); }
void UserData::RestarGameLoseNum() { kDailyLosses.Today().Set(0); }

bool UserData::OpenWinningStreak() const { return GetUserLevel() >= kStreakLevel; }
int UserData::GetNowWinningStreak() const { return kStreak.Get(); }

void UserData::AddWinningStreak() {
  // Wins before 50 passed levels are ignored, including those paid out from a debt.
  if (OpenWinningStreak()) kStreak.Add(1);
}

void UserData::SetScore(int score, int scoreForThreeStars) {
  toScore = score;
  score3Star = scoreForThreeStars;
}

int UserData::GetAliyunFailCount(int level) const { return kLoggedFailures.For(level).Get(); }
void UserData::AddAliyunFailCount(int level) { kLoggedFailures.For(level).Add(1); }
int UserData::GetAliYunEntryCount(int level) const { return kLoggedEntries.For(level).Get(); }
void UserData::AddAliYunEntryCount(int level) { kLoggedEntries.For(level).Add(1); }

}  // namespace mirvo
