// Sending analytics events, and the queue of those that wait for the back end.
#include <algorithm>
#include <array>
#include <span>

#include "engine/application.h"
#include "engine/core/logger.h"
#include "framework/records/record_manager.h"
#include "platform/remote_config.h"
#include "services/analytics.h"
#include "services/service.h"

namespace mirvo {
namespace {

using enum Firebase_EventName;

// These carry the number as a level, the next group as a type. An event in neither group is sent
// by its name alone, and a number passed with it is ignored.
constexpr std::array kWithLevel{StartLevel, LoseLevel,      WinLevel,         ReviveLevel,
                                Level_pay,  Level_firstpay, DailySignIn_claim};
constexpr std::array kWithType{GiftRush_Show, GiftRush_Go, GiftRush_Progress};
/// These happen in a run's first moments and never again, so they are worth keeping until the back end is ready.
constexpr std::array kQueued{UserOpen_New,       UserSignUp_New,       UserLogin_New,  LoadingStart_Newuser,
                             LoadingEnd_Newuser, agree_privacy_policy, ATT_NotToTrack, ATT_AllowTracking};

bool IsAmong(std::span<const Firebase_EventName> events, Firebase_EventName event) {
  return std::ranges::find(events, event) != events.end();
}

void Send(std::string_view name) {
  Service<Analytics>().Send(name);
  Logger::Info("RemoteConfig: sent {}", name);
}

// The number is required: without it the event is logged as an error and dropped. `StartLevel`
// with "12" is sent with `level_name` set to "level_12".
void SendWithNumber(std::string_view name, std::string_view parameter, std::string_view prefix, std::string_view num) {
  if (num.empty()) {
    Logger::Error("-----------缺少参数");
    return;
  }
  Service<Analytics>().Send(name, parameter, fmt::format("{}{}", prefix, num));
  Logger::Info("RemoteConfig: sent {} {}", name, num);
}

}  // namespace

void RemoteConfig::FirebaseAnalyLogEvent(Firebase_EventName eventName, std::string_view num) {
  const std::string_view name = EnumName(eventName);
  Logger::Info("RemoteConfig: event {} {}", name, num);
  if (Application::IsEditor()) return;

  // The queue keeps names without numbers. That loses nothing, as no event in `kQueued` belongs to
  // a group with a number; one that did would later go out without its parameter.
  if (!IsReady()) {
    if (IsAmong(kQueued, eventName)) Queue(name);
  } else if (IsAmong(kWithLevel, eventName)) {
    SendWithNumber(name, "level_name", "level_", num);
  } else if (IsAmong(kWithType, eventName)) {
    // The event's name doubles as the parameter's name: `GiftRush_Go` with "3" sends `GiftRush_Go`
    // set to "type_3".
    SendWithNumber(name, name, "type_", num);
  } else {
    Send(name);
  }
}

void RemoteConfig::FirebaseAnalyLogEvent_New(std::string_view eventName) {
  if (Application::IsEditor()) return;
  if (!IsReady()) {
    // Any name may wait here, not just those in `kQueued`. `FirstTimeToReport` is not asked for
    // it, so a later call with the same name can still send it again once the back end is ready.
    Queue(eventName);
  } else if (FirstTimeToReport(eventName)) {
    Send(eventName);
  }
}

void RemoteConfig::Queue(std::string_view eventName) {
  // Stored as a string of its own, since the caller's text may be gone before the event is sent.
  evt.emplace_back(eventName);
  Logger::Info("RemoteConfig: queued {}", eventName);
}

// Called by each `Update`, it sends one event at a time, so three waiting events take three
// updates. An event reported meanwhile is sent directly and can overtake them.
void RemoteConfig::SendOldestQueued() {
  if (!IsReady()) {
    Logger::Info("RemoteConfig: the back end {}", readiness_->bIsInitCallback ? "is not ready" : "has not answered");
  } else if (!evt.empty()) {
    // Sent before it is removed, because `Send` gets a view into the stored string.
    Send(evt.front());
    evt.pop_front();
  }
}

}  // namespace mirvo
