/*
 * Runs the advertising service and passes its events on to `AdsSdkMgr`. `InItIronSourceSDK`
 * registers `OnAdEvent` as the one handler; afterwards each show request looks for an
 * advertisement, stops the game and hands over to the service, and a later close or failure event
 * leads back to the game. `IsPlayVideoDone` joins the two events of a rewarded video: it is
 * cleared before the show, set by the reward and taken at the close. Interstitials have to be
 * loaded ahead, which happens at the start, after each close and when a request finds none ready.
 */
#include "platform/iron_source_mgr.h"

#include "engine/application.h"
#include "engine/core/guarded_action.h"
#include "engine/core/logger.h"
#include "engine/core/settings.h"
#include "framework/app/application_manager.h"
#include "framework/records/record_manager.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "services/service.h"

namespace mirvo {
namespace {

constexpr std::string_view videoPlacementName = "DefaultRewardedVideo";
constexpr std::string_view interPlacementName = "DefaultInterstitial";
constexpr EMADPlatform kPlatform = EMADPlatform::mediation;

}  // namespace

MIRVO_STARTUP_HOOK(IronSourceMgr, Init);

void IronSourceMgr::Init() { CreateKept<IronSourceMgr>("IronSourceMgr"); }

void IronSourceMgr::Start() {
  // `IOSManager::Start` makes the same call on iOS, so without this check the service would be
  // started twice there.
  if (Application::RunningPlatform() == Platform::Android) InItIronSourceSDK();
}

void IronSourceMgr::InItIronSourceSDK() {
  auto& ads = Service<AdMediation>();
  Logger::Info("IronSourceMgr:: version {}", ads.Version());
  Logger::Info("IronSourceMgr:: validating the integration");
  ads.SetAdaptersDebug(ApplicationManager::appMode() == AppMode::Developing);
  ads.ValidateIntegration();
  // The handler goes in with the start, ahead of the first load, so that the events of that load
  // already reach `OnAdEvent`.
  ads.Init(Settings::Text("ads.app_key"), {this, &IronSourceMgr::OnAdEvent});
  ads.LoadInterstitial();
  ads.ShouldTrackNetworkState(true);
}

void IronSourceMgr::OnApplicationPause(bool paused) {
  Logger::Info("IronSourceMgr:: the application is {}", paused ? "paused" : "back");
  Service<AdMediation>().OnApplicationPause(paused);
}

bool IronSourceMgr::RewardedVideoShow() {
  if (!Service<AdMediation>().IsRewardedVideoAvailable()) return false;
  // A reward left over from an earlier video must not count for this one.
  IsPlayVideoDone = false;
  AdsSdkMgr::StopGame();
  Service<AdMediation>().ShowRewardedVideo(videoPlacementName);
  return true;
}

bool IronSourceMgr::InterstitialShow() {
  auto& ads = Service<AdMediation>();
  if (!ads.IsInterstitialReady()) {
    // Too late for this moment, but it prepares a later one. The false answer keeps
    // `DelayShowIntertitialAD` from counting or reporting a show.
    ads.LoadInterstitial();
    return false;
  }
  AdsSdkMgr::StopGame();
  ads.ShowInterstitial(interPlacementName);
  return true;
}

void IronSourceMgr::OnAdEvent(AdEvent event) {
  Logger::Info("IronSourceMgr:: {}", EnumName(event));
  switch (event) {
    case AdEvent::RewardedVideoOpened: return AdsSdkMgr::OnRewardVideoShowCallback(kPlatform);
    // Only noted here; the reward is given in `OnVideoClosed`.
    case AdEvent::RewardedVideoRewarded: IsPlayVideoDone = true; return;
    case AdEvent::RewardedVideoClosed: return OnVideoClosed();
    case AdEvent::InterstitialOpened: return AdsSdkMgr::OnInterstitialShowCallback(kPlatform);
    case AdEvent::InterstitialClosed: return OnInterstitialClosed();
    // The game was stopped before the show was requested, so a show that fails has to start it
    // again here.
    case AdEvent::RewardedVideoShowFailed:
    case AdEvent::InterstitialShowFailed: return AdsSdkMgr::StartGame();
    default: return;
  }
}

// In these two, whatever fails, the game must run again afterwards.

void IronSourceMgr::OnVideoClosed() {
  // The reward comes as the video ends, not with a tap: it runs as an action of its own, which a refused save offers
  // again. The window of the refused save stands over everything until then, so no other video can change the
  // placement meanwhile.
  if (std::exchange(IsPlayVideoDone, false)) {
    // The flag is already cleared at this point, so a second close event would grant nothing more.
    GuardedAction([] { AdsSdkMgr::Instance->OnRewardVideoRewardCallback(kPlatform); });
  }
  // Also reached when the video was closed without a reward.
  AdsSdkMgr::OnRewardVideoCloseCallback(kPlatform);
}

void IronSourceMgr::OnInterstitialClosed() {
  // The load and the reports stay inside the guard and the close callback outside it, so that a
  // failed report cannot keep the game stopped.
  Guarded([] {
    Service<AdMediation>().LoadInterstitial();
    AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::InterAds_Event);
    Report(Firebase_EventName::InterAds_Event);
    // The day in the name lets this through once a day, while `InterAds_Event` goes out at every
    // close.
    if (FirstTimeToReport("InterAds_User" + ApplicationManager::GetNowTime_Day())) {
      AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::InterAds_User);
    }
  });
  AdsSdkMgr::OnInterstitialCloseCallback(kPlatform);
}

}  // namespace mirvo
