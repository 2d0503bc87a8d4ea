#include "services/ad_mediation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/assets/template.h"
#include "engine/core/logger.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"

namespace mirvo {
namespace {

using enum AdEvent;

constexpr float kVideoSeconds = 3;
/// The most of a video that one frame plays, so that a long stall does not skip it.
constexpr float kLongestStep = 0.1f;
constexpr std::array<std::string_view, 4> kStates{"ready", "unavailable", "failing", "offline"};
constexpr std::size_t kAppKeyLength = 8;

/// Stands in for one advertisement. It runs on real time, since the game stands still behind it.
class AdCard final : public Component {
 public:
  void ShowVideo(Callback<AdEvent> listener) {
    Open(std::move(listener), RewardedVideoClosed, {RewardedVideoOpened, RewardedVideoStarted});
    StartRoutine(RunVideo());
  }

  void ShowInterstitial(Callback<AdEvent> listener) {
    video_->SetActive(false);
    Open(std::move(listener), InterstitialClosed, {InterstitialOpened, InterstitialShowSucceeded});
  }

  /// In the background the video stands still, and the time away does not count.
  void SetPaused(bool paused) { paused_ = paused; }

  void Describe(Schema& schema) override {
    MIRVO_FIELDS(video_, progress_, status_, earned_);
    MIRVO_HANDLERS(OnClickCloseAd);
  }

 private:
  void Open(Callback<AdEvent> listener, AdEvent closed, std::initializer_list<AdEvent> opened) {
    listener_ = std::move(listener);
    closed_ = closed;
    object->KeepAcrossScenes();
    for (const AdEvent event : opened) listener_(event);
  }

  Routine RunVideo() {
    for (float watched = 0; watched < kVideoSeconds;) {
      co_await NextFrame();
      if (!paused_) watched += std::min(Time::RealDelta(), kLongestStep);
      progress_->fillAmount = std::min(watched / kVideoSeconds, 1.f);
    }
    status_->SetText(earned_);
    listener_(RewardedVideoRewarded);
    listener_(RewardedVideoEnded);
  }

  // Late, so that the game has already ignored the key while it stood still.
  void LateUpdate() override {
    if (Input::KeyPressed(Key::Back)) OnClickCloseAd();
  }

  void OnClickCloseAd() {
    object->SetActive(false);
    object->Destroy();
    listener_(closed_);
  }

  Ref<Object> video_;
  Ref<Image> progress_;
  Ref<Text> status_;
  /// What the status says once the reward is earned; the card's template gives it from the text tables.
  std::string earned_;
  Callback<AdEvent> listener_;
  AdEvent closed_{};
  bool paused_ = false;
};

class LocalAdMediation final : public AdMediation {
 public:
  std::string Version() const override { return "local advertising 1.0"; }

  void SetAdaptersDebug(bool enabled) override { debug_ = enabled; }

  bool ValidateIntegration() const override {
    bool valid = true;
    if (std::ranges::find(kStates, State()) == kStates.end()) {
      Logger::Warn(R"(AdMediation: "ads.state" is "{}", which is none of ready, unavailable, failing and offline)",
                   State());
      valid = false;
    }
    const std::string& appKey = Settings::Text("ads.app_key");
    if (appKey.size() != kAppKeyLength || !std::ranges::all_of(appKey, [](char c) { return std::isxdigit(c) != 0; })) {
      Logger::Warn("AdMediation: \"ads.app_key\" is not {} hexadecimal digits", kAppKeyLength);
      valid = false;
    }
    return valid;
  }

  void Init(std::string_view /*appKey*/, Callback<AdEvent> listener) override {
    listener_ = std::move(listener);
    if (debug_) {
      listener_ = Unowned([reported = listener_](AdEvent event) {
        Logger::Info("AdMediation: reports {}", EnumName(event));
        reported(event);
      });
    }
    if (HasAds()) listener_(RewardedVideoAvailabilityChanged);
  }

  bool IsNetworkReachable() const override { return State() != "offline"; }

  // The network of the local service is the setting, which holds for the run: it is reported once, as tracking starts.
  void ShouldTrackNetworkState(bool track) override {
    if (track && !std::exchange(tracking_, true) && listener_) listener_(RewardedVideoAvailabilityChanged);
    tracking_ = track;
  }

  void OnApplicationPause(bool paused) override {
    if (card_) card_->SetPaused(paused);
  }

  bool IsRewardedVideoAvailable() const override { return HasAds() && !card_; }
  bool IsInterstitialReady() const override { return interstitialLoaded_ && !card_; }

  void LoadInterstitial() override {
    interstitialLoaded_ = HasAds();
    listener_(interstitialLoaded_ ? InterstitialReady : InterstitialLoadFailed);
  }

  void ShowRewardedVideo(std::string_view /*placement*/) override {
    if (Fails()) return listener_(RewardedVideoShowFailed);
    NewCard()->ShowVideo(listener_);
  }

  void ShowInterstitial(std::string_view /*placement*/) override {
    interstitialLoaded_ = false;
    if (Fails()) return listener_(InterstitialShowFailed);
    NewCard()->ShowInterstitial(listener_);
  }

 private:
  static const std::string& State() { return Settings::Text("ads.state"); }
  static bool Fails() { return State() == "failing"; }
  bool HasAds() const { return listener_ && (State() == "ready" || Fails()); }
  Ref<AdCard> NewCard() { return card_ = Spawn("Services/AdCard")->Get<AdCard>(); }

  Callback<AdEvent> listener_;
  Ref<AdCard> card_;
  bool interstitialLoaded_ = false;
  bool debug_ = false;
  bool tracking_ = false;
};

}  // namespace

MIRVO_COMPONENT(AdCard);

std::unique_ptr<AdMediation> AdMediation::MakeLocal() { return std::make_unique<LocalAdMediation>(); }

}  // namespace mirvo
