// The game's one contact with the advertising service. It shows what `AdsSdkMgr` asks for and turns the service's
// reports into pause, resume and reward. A video counts only when its reward was reported before it closed.
#pragma once

#include "engine/scene/component.h"
#include "services/ad_mediation.h"

namespace mirvo {

class IronSourceMgr : public Component {
 public:
  static inline Ref<IronSourceMgr> Instance;

  /// The start-up hook.
  static void Init();

  /// Starts the service, with its log on while developing, loads the first interstitial and has the service follow the
  /// network. On Android it starts by itself, on iOS the iOS bridge starts it.
  void InItIronSourceSDK();

  /// These pause the game, and answer false when there is nothing to show.
  bool RewardedVideoShow();
  bool InterstitialShow();

 private:
  void Awake() override { Instance = this; }
  void Start() override;
  /// The service hears of it, so that an advertisement on show waits for the player.
  void OnApplicationPause(bool paused) override;

  void OnAdEvent(AdEvent event);
  void OnVideoClosed();
  void OnInterstitialClosed();

  bool IsPlayVideoDone = false;
};

}  // namespace mirvo
