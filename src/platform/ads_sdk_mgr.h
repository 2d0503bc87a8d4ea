// All advertising goes through here. A rewarded video is asked for with its placement, which decides the reward once
// the video has been watched; an interstitial is shown only within the limits that the publisher has set. The game
// stands still and is silent while either is on screen.
#pragma once

#include "engine/scene/component.h"
#include "platform/ad_placement.h"

namespace mirvo {

class AdsSdkMgr : public Component {
 public:
  enum class EMBillboardState { success, loading, loadfail };

  static inline Ref<AdsSdkMgr> Instance;

  /// The reward comes later, or not at all.
  void ShowRewardVideo(EMAdLocaltion placement);
  /// Reports the tap on a placement's video button, if there is an event for it.
  static void ReportClick(EMAdLocaltion placement);
  void ShowInterstitial(EMAdLocaltion placement);
  /// For the end of a level: shows it only when that moment's remote switch is on.
  void OfferInterstitial(EMAdLocaltion placement);

  /// Grants the reward of the last placement.
  void OnRewardVideoRewardCallback(EMADPlatform platform);
  static void OnRewardVideoShowCallback(EMADPlatform) { StopGame(); }
  static void OnRewardVideoCloseCallback(EMADPlatform) { StartGame(); }
  static void OnInterstitialShowCallback(EMADPlatform) { StopGame(); }
  static void OnInterstitialCloseCallback(EMADPlatform) { StartGame(); }

  static void ShowFailTip(EMBillboardState state);
  static void StopGame();
  static void StartGame();

 private:
  void Awake() override { Instance = this; }
  static void DelayShowIntertitialAD(EMAdLocaltion placement);

  EMAdLocaltion ADLocaltion = EMAdLocaltion::none;
};

}  // namespace mirvo
