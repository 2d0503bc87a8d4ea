// The advertising service, which loads and shows rewarded videos and interstitials and reports on the main thread. The
// local one shows a card in their place; the setting "ads.state" makes it unavailable, failing or offline.
#pragma once

#include <memory>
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

  /// Until then, nothing is available.
  virtual void Init(std::string_view appKey, Callback<AdEvent> listener) = 0;
  virtual bool IsNetworkReachable() const = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(std::string_view placement) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;
};

}  // namespace mirvo
