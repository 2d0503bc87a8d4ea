// The game's one way to remote configuration and to analytics. It starts their back end and fetches the remote values,
// once a run. Until the back end is ready the switches are on, the texts are empty, and events are dropped, but for
// those of the first run, which wait.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/scene/component.h"
#include "platform/analytics_events.h"

namespace mirvo {

struct FetchResult;

MIRVO_ENUM(Firebase_RemoteConfig, Ads_Inter_FinishLv, Ads_Inter_FinishLvRate, Ads_Inter_LoseLv, Ads_Inter_LoseLvRate,
           Ads_Inter_QuitLv, Ads_Inter_QuitLvRate, Ads_Reward_SignIn, Ads_Reward_GiftLive, Ads_Reward_StartLv,
           Ads_Reward_RestartLv, Ads_Reward_Ingame, Ads_Reward_Steps, Ads_Reward_FinishLv, Ads_Reward_StarChest,
           Ads_Reward_LvChest, Ads_Reward_FreeRewards, Build_new, Max);

class RemoteConfig : public Component {
 public:
  static inline Ref<RemoteConfig> Instance;

  /// On when the value is exactly "true", or was not delivered.
  bool RemoteConfigAdsIsEnable(Firebase_RemoteConfig key) const;
  /// Empty when the value was not delivered.
  std::string RemoteConfigConfiguration(Firebase_RemoteConfig key) const;
  /// The newest version that is published; empty off Android.
  std::string GetRemoteConfigVersion() const;

  /// `num` is for the events that carry a number.
  void FirebaseAnalyLogEvent(Firebase_EventName eventName, std::string_view num = {});
  /// Sends an event of any name, once an install. One that has to wait for the back end is sent without that check.
  void FirebaseAnalyLogEvent_New(std::string_view eventName);

 private:
  static constexpr bool switchDefault = true;

  /// Shared with the back end's worker thread, which may answer after this component is gone.
  struct Readiness {
    /// The dependency check has answered.
    std::atomic<bool> bIsInitCallback = false;
    /// The back end is there, and the fetch has started.
    std::atomic<bool> bIsInit = false;
  };

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;

  void FetchComplete(const FetchResult& result);
  void GetTargetValue();
  bool IsReady() const { return readiness_->bIsInit; }
  bool IsDelivered(Firebase_RemoteConfig key) const { return IsReady() && dicConfig.contains(key); }

  void Queue(std::string_view eventName);
  void SendOldestQueued();

  std::shared_ptr<Readiness> readiness_ = std::make_shared<Readiness>();
  MainThreadQueue answers_;
  /// The keys that the fetch delivered.
  std::set<Firebase_RemoteConfig> dicConfig;
  /// The events that wait for the back end, oldest first.
  std::deque<std::string> evt;
};

}  // namespace mirvo
