#include "social/facebook_like_window.h"

#include <algorithm>
#include <vector>

#include "engine/application.h"
#include "engine/core/settings.h"
#include "engine/scene/schema.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene_fx.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "profile/reward_obj.h"
#include "profile/user_data.h"
#include "services/host_activity.h"
#include "services/service.h"

namespace mirvo {

MIRVO_COMPONENT(FacebookLikeWindow);

void FacebookLikeWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_HANDLERS(OnClickLike);
}

bool FacebookLikeWindow::JudgeHaveApp(const std::string& pageName) {
  if (Application::RunningPlatform() != Platform::Android || pageName.empty()) return false;
  const std::vector<PackageInfo> packages = Service<HostActivity>().GetInstalledPackages(/*flags=*/0);
  return std::ranges::any_of(packages, [&](const PackageInfo& package) { return package.packageName == pageName; });
}

void FacebookLikeWindow::OnClickClose() {
  UIWindowBase::OnClickClose();
  AliyunLog::Instance->EventLog(EMEventType::facebook, EMEventState::close);
  ReportOnce(Firebase_EventName::New_53_Finish);
}

void FacebookLikeWindow::OnClickLike() {
  if (std::exchange(liked_, true)) return;
  AliyunLog::Instance->EventLog(EMEventType::facebook, EMEventState::receive);
  // The reward is the player's once: a window that opens again after it was taken still leads to the page, but gives
  // nothing. The mark and the boosters are kept together, so that a kill in between neither loses the reward nor
  // gives it twice.
  UserData& player = *UserData::Instance;
  rewarded_ = !player.GetFacebookLike();
  if (rewarded_) {
    RecordManager::Atomically([&player] {
      player.SetFacebookLike();
      for (const int booster : kRewardBoosters) player.AddUserPropByID(booster, kRewardCount);
    });
  }

  const std::string& appLink = Settings::Text("social.app_link");
  const bool inApp = !appLink.empty() && JudgeHaveApp(Settings::Text("social.app_package"));
  Application::OpenLink(inApp ? appLink : Settings::Text("social.page_url"));

  AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::LikeInFB_Event);
  if (FirstTimeToReport("LikeInFB_User")) {
    Report(Firebase_EventName::FB_clicklink);
    AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::LikeInFB_User);
  }
  ReportOnce(Firebase_EventName::New_53_Finish);
  StartRoutine(FacebookReward());
}

Routine FacebookLikeWindow::FacebookReward() {
  co_await Seconds(0.2f);
  if (rewarded_) {
    std::vector<RewardObj> rewards;
    for (const int booster : kRewardBoosters) {
      rewards.push_back({.rewardID = booster, .rewardNum = kRewardCount});
      AliyunLog::Instance->PropLog(EMPropsGetLocaltion::facebook, EMUsePropLocaltion::none, booster, kRewardCount,
                                   /*isAdd=*/true);
    }
    // The flight only shows what was credited at the press. It starts before the window goes, which ends this
    // routine.
    LevelSceneFX::GiveProps(rewards, 1);
  }
  UIManager::CloseUIWindow(this);
}

}  // namespace mirvo
