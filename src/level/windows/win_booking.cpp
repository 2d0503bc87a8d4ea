#include "level/windows/win_booking.h"

#include "board/game_manage.h"
#include "framework/records/record_manager.h"
#include "hub/windows/prop_unlock_windows.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

/// A level has those of the events that exist under its number: some at every win that reaches it, some once.
void ReportMilestone(int level) {
  const std::string always = fmt::format("completelevel{}_Event", level);
  if (const auto event = ParseEnum<EMEventID>(always)) AdjustSdkMgr::Instance->AddAdjustEvent(*event);
  if (const auto event = ParseEnum<Firebase_EventName>(always)) Report(*event);

  for (const std::string_view stem : {"completelevel", "Completelevel"}) {
    const std::string once = fmt::format("{}{}_User", stem, level);
    const auto event = ParseEnum<EMEventID>(once);
    if (!event || !FirstTimeToReport(once)) continue;
    if (const auto analytics = ParseEnum<Firebase_EventName>(fmt::format("Completelevel{}", level))) Report(*analytics);
    AdjustSdkMgr::Instance->AddAdjustEvent(*event);
  }
}

}  // namespace

void BookWin(const std::function<void()>& alsoBooked) {
  UserData& player = *UserData::Instance;
  // One save: the level, the life, what the level removed, the gift of a booster that it unlocks and all that the hub's
  // arrival shows flying, owed until it lands there. The level is no longer under way in it, so that a kill after it
  // keeps the streak with its step to come, and one before it ends the streak with the level unwon.
  RecordManager::Atomically([&player, &alsoBooked] {
    player.EndLevelUnderWay();
    if (GameManage::Instance) GameManage::Instance->SaveTask();
    if (UserDataDifficult::Instance->isDifficultLevel) {
      UserDataDifficult::Instance->AddUserLevel();
    } else {
      if (player.GetUserLevel() < mirvo::UserData::GetMaxLevel()) {
        player.AddUserLevel();
        // Only as the level is passed, which is once: the window that presents the booster gives nothing.
        GiveUnlockGift(player);
        ReportMilestone(player.GetUserLevel());
      }
      if (player.GetUserLevel() == mirvo::UserData::GetMaxLevel()) player.AddUserStageLevel();
    }
    if (!player.GetInfiniteLife()) player.AddUserLife(1, "Win");
    player.AddGameWinNum();
    player.RestarGameLoseNum();
    player.GameWin(player.nowStar);
    if (!UserDataDifficult::Instance->isDifficultLevel) OweArrival(player, player.nowStar);
    if (alsoBooked) alsoBooked();
  });
  if (GameManage::Instance) GameManage::Instance->ClearTask();
}

void OweArrival(UserData& player, int stars) {
  OweMoreStars(player, stars);
  player.Owe(UserData::Owed::Streak, 1);
  if (player.EarnsXianshibaoxiangYaoshi()) player.Owe(UserData::Owed::Keys, 1);
}

void OweMoreStars(UserData& player, int stars) {
  player.Owe(UserData::Owed::Stars, stars);
  if (!player.GetJinzhuFull()) player.Owe(UserData::Owed::PiggyStars, stars);
}

void ReportWinFunnel() {
  using enum Firebase_EventName;
  constexpr Firebase_EventName kByLevel[] = {New_3_Finish,  New_6_Finish,  New_12_Finish, New_16_Finish, New_21_Finish,
                                             New_26_Finish, New_31_Finish, New_37_Finish, New_45_Finish, New_52_Finish,
                                             New_57_Finish, New_61_Finish, New_67_Finish};
  const int level = UserData::Instance->GetUserLevel();
  if (level >= 1 && level <= std::ssize(kByLevel)) Report(kByLevel[level - 1]);
}

}  // namespace mirvo
