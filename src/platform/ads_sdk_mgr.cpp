// Rewarded videos, and the pause around any advertisement.
#include "platform/ads_sdk_mgr.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/audio/audio_play_manager.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene.h"
#include "level/windows/win_window.h"
#include "meta/chests/treasure_chest_window.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "platform/iron_source_mgr.h"
#include "platform/sdk_manager.h"
#include "profile/buy_lives_window.h"
#include "profile/reward_manager.h"
#include "profile/user_data.h"
#include "services/service.h"

namespace mirvo {
namespace {

using enum EMAdLocaltion;

constexpr std::string_view kTable = "UserData";

int SignCounts() { return RecordManager::GetIntRecord(kTable, "SignCounts", 0); }

void GrantSignIn() {
  RewardManager::Instance->SigninReward(/*isAD=*/true);
  RecordManager::SaveRecord(kTable, "SignCounts", SignCounts() + 1);
}

void GrantLife() {
  RecordManager::Atomically([] {
    UserData::Instance->AddUserLife(1, "AD Life");
    UserData::Instance->AddBuyLivesADNum();
  });
  UIManager::CloseIfOnTop<BuyLivesWindow>();
}

void StartLevelWithBomb() {
  UserData::Instance->playGameAD = true;
  GameEntry::ChangeScene(ApplicationManager::GameScene);
}

// Each counts its video first: a refused count leaves the screen as it was, to be granted whole by Try Again.

void GrantBombForPlay() {
  UserData::Instance->AddPlayADNum();
  StartLevelWithBomb();
}

void GrantBombForReplay() {
  UserData::Instance->AddRePlayADNum();
  StartLevelWithBomb();
}

void GrantMoves() {
  UserData::Instance->AddBuyMoveADNum();
  RewardManager::Instance->BuyMoveAD();
}

void GrantWinReward() {
  if (UIManager::IsOnTop<WinWindow>()) WinWindow::Instance->ADCallBack();
}

void GrantFreeReward() { RewardManager::Instance->ADSReward(); }
void GrantChestReward() { TreasureChestWindow::Instance->VideoCallBack(); }

/// Holds for the placements after the previous row's, up to `last`.
struct Reward {
  EMAdLocaltion last;
  /// Its analytics events are "Ad_Reward_" + this + "_Show" and "_Finish".
  std::string_view event;
  void (*grant)();
};

constexpr Reward kRewards[] = {
    {signday, "SignIn", GrantSignIn},
    {freelife, "Giftlive", GrantLife},
    {playgamebooster, "StartLv", GrantBombForPlay},
    {rePlaygamebooster, "RestartLv", GrantBombForReplay},
    {buymoves, "FreeMoves", GrantMoves},
    {winpropproplife, "FinishLv", GrantWinReward},
    {adswindows1_3, "FreeRewards1", GrantFreeReward},
    {adswindows2_3, "FreeRewards2", GrantFreeReward},
    {adswindows3_3, "FreeRewards3", GrantFreeReward},
    {gameads, "LvGift", [] { GameScene::Instance->ADSRewardCallBack(); }},
    {chest1, "StarChest", GrantChestReward},
    {chest2, "LvChest", GrantChestReward},
};

const Reward* RewardOf(EMAdLocaltion placement) {
  const Reward* reward = std::ranges::lower_bound(kRewards, placement, {}, &Reward::last);
  return reward == std::end(kRewards) ? nullptr : reward;
}

/// Sign-in videos are numbered, and there are events for the first seven only.
std::optional<Firebase_EventName> EventOf(EMAdLocaltion placement, std::string_view stage) {
  const Reward* reward = RewardOf(placement);
  if (!reward) return std::nullopt;
  const std::string number = placement == signday ? std::to_string(SignCounts() + 1) : "";
  return ParseEnum<Firebase_EventName>(fmt::format("Ad_Reward_{}{}_{}", reward->event, number, stage));
}

void CountVideoOfTheDay() {
  const std::string today = ApplicationManager::GetNowTime_Day();
  const int count = RecordManager::GetIntRecord(kTable, "ShowVideoNum" + today, 0) + 1;
  // The count serves the reports alone, and stops no reward: a refused one is let go.
  try {
    RecordManager::SaveRecord(kTable, "ShowVideoNum" + today, count);
  } catch (const SaveRefused& refusal) {
    Logger::Warn("The video of the day may be counted again: {}", refusal.what());
  }

  // Only the third, fifth and seventh video have events of their own.
  AdjustSdkMgr& attribution = *AdjustSdkMgr::Instance;
  if (const auto event = ParseEnum<Firebase_EventName>(fmt::format("Reward{}", count))) Report(*event);
  for (const std::string_view stem : {"Reward", "RewardAds"}) {
    if (const auto event = ParseEnum<EMEventID>(fmt::format("{}{}_Event", stem, count)))
      attribution.AddAdjustEvent(*event);
  }
  attribution.AddAdjustEvent(EMEventID::RewardAds_Event);
  Report(Firebase_EventName::RewardAds_Event);
  if (FirstTimeToReport("RewardAds_User" + today)) attribution.AddAdjustEvent(EMEventID::RewardAds_User);
}

}  // namespace

void AdsSdkMgr::ShowRewardVideo(EMAdLocaltion placement) {
  ADLocaltion = placement;
  if (SDKManager::IsCloseAllSDK()) return OnRewardVideoRewardCallback(EMADPlatform::none);
  Report(Firebase_EventName::Ad_Reward_ClickTotal);
  if (Application::IsEditor()) return OnRewardVideoRewardCallback(EMADPlatform::none);

  if (!IronSourceMgr::Instance->RewardedVideoShow()) {
    Report(Firebase_EventName::Ad_Reward_LoadingTotal);
    ShowFailTip(EMBillboardState::loading);
  } else if (const auto shown = EventOf(placement, "Show")) {
    Report(*shown);
  }
}

void AdsSdkMgr::ReportClick(EMAdLocaltion placement) {
  if (const auto clicked = EventOf(placement, "Click")) Report(*clicked);
}

void AdsSdkMgr::OnRewardVideoRewardCallback(EMADPlatform /*platform*/) {
  Logger::Info("AdsSdkMgr::OnRewardVideoRewardCallback()");
  // The developers' test video plays at no placement, and earns nothing, as do the interstitials' placements.
  if (const Reward* reward = RewardOf(ADLocaltion)) {
    const auto finished = EventOf(ADLocaltion, "Finish");
    // Granted before the video is counted: a refused grant ends here, and Try Again grants and counts it once.
    reward->grant();
    if (finished) Report(*finished);
  } else {
    Logger::Error("未知广告播放位置{}", EnumName(ADLocaltion));
  }
  CountVideoOfTheDay();
}

void AdsSdkMgr::ShowFailTip(EMBillboardState state) {
  if (!Service<AdMediation>().IsNetworkReachable()) return GameTopTip::Show(GameText(GameTextKey::Ads_noNetwork));
  if (state == EMBillboardState::loading) GameTopTip::Show(GameText(GameTextKey::Ads_loading));
  if (state == EMBillboardState::loadfail) GameTopTip::Show(GameText(GameTextKey::Ads_loadFailed));
}

void AdsSdkMgr::StopGame() {
  AudioPlayManager::SetMusicVolume(0);
  AudioPlayManager::SetSFXVolume(0);
  Time::SetScale(0);
  Logger::Info(" ======= StopGame ======== ");
}

void AdsSdkMgr::StartGame() {
  Time::SetScale(1);
  AudioPlayManager::SetMusicVolume(RecordManager::GetFloatRecord("GameSettingData", "MusicVolume", 1));
  AudioPlayManager::SetSFXVolume(RecordManager::GetFloatRecord("GameSettingData", "SFXVolume", 1));
  Logger::Info(" ======= StartGame ======== ");
}

}  // namespace mirvo
