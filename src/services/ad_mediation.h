// The advertising service, which loads and shows rewarded videos and interstitials and reports on the main thread. The
// local one shows a card in their place; the setting "ads.state" makes it unavailable, failing or offline.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/enum.h"

namespace mirvo {

MIRVO_ENUM(AdEvent, RewardedVideoAvailabilityChanged, RewardedVideoOpened, RewardedVideoStarted, RewardedVideoRewarded,
           RewardedVideoEnded, RewardedVideoClosed, RewardedVideoShowFailed, InterstitialReady, InterstitialLoadFailed,
           InterstitialOpened, InterstitialShowSucceeded, InterstitialShowFailed, InterstitialClosed);

class AdMediation {
 public:
  static std::unique_ptr<AdMediation> MakeLocal();
  virtual ~AdMediation() = default;

  /// The service's name and version, for the log.
  virtual std::string Version() const = 0;
  /// With it on, the service also writes each of its reports to the log, for the developers.
  virtual void SetAdaptersDebug(bool enabled) = 0;
  /// Looks over how the service is set up and logs each fault, without the app key itself. False when it cannot run.
  virtual bool ValidateIntegration() const = 0;

  /// Until then, nothing is available.
  virtual void Init(std::string_view appKey, Callback<AdEvent> listener) = 0;
  virtual bool IsNetworkReachable() const = 0;
  /// With it on, the service reports each change of the network as a change of whether a video is available.
  virtual void ShouldTrackNetworkState(bool track) = 0;
  /// The application went to the background, or came back: an advertisement on show stands still meanwhile.
  virtual void OnApplicationPause(bool paused) = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(std::string_view placement) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;
};

}  // namespace mirvo
