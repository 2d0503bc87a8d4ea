#include "services/ad_mediation.h"

#include "engine/assets/template.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"

namespace mirvo {
namespace {

using enum AdEvent;

constexpr float kVideoSeconds = 3;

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

  void Describe(Schema& schema) override {
    MIRVO_FIELDS(video_, progress_, status_);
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
    co_await Tween::Fill(progress_, 1, kVideoSeconds).Ease(Ease::Linear).RealTime();
    status_->SetText("Reward earned!");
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
  Callback<AdEvent> listener_;
  AdEvent closed_{};
};

class LocalAdMediation final : public AdMediation {
 public:
  void Init(std::string_view /*appKey*/, Callback<AdEvent> listener) override {
    listener_ = std::move(listener);
    if (HasAds()) listener_(RewardedVideoAvailabilityChanged);
  }

  bool IsNetworkReachable() const override { return State() != "offline"; }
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
};

}  // namespace

MIRVO_COMPONENT(AdCard);

std::unique_ptr<AdMediation> AdMediation::MakeLocal() { return std::make_unique<LocalAdMediation>(); }

}  // namespace mirvo
