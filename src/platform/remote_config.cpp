// Starting the back end, and the remote values.
#include "platform/remote_config.h"

#include "engine/application.h"
#include "engine/core/logger.h"
#include "services/remote_values.h"
#include "services/service.h"

namespace mirvo {
namespace {

void FetchDataAsync(RemoteValues& service, std::function<void(FetchResult)> answer) {
  Logger::Info("RemoteConfig::FetchDataAsync(): Fetching data...");
  service.Fetch(std::move(answer));
}

void InitializeFirebase(RemoteValues& service, std::function<void(FetchResult)> fetched) {
  Logger::Info("RemoteConfig::InitializeFirebase(): RemoteConfig configured and ready!");
  FetchDataAsync(service, std::move(fetched));
}

void LogFetch(std::string_view what) { Logger::Info("RemoteConfig::FetchComplete(): {}", what); }

}  // namespace

// Two answers follow each other: the dependency check, and, if it succeeds, the fetch that it
// starts. The fetch result is only posted from the worker thread, and `Update` drains it, so
// `dicConfig` is written on the main thread alone.
void RemoteConfig::Start() {
  if (Application::IsEditor()) return;
  Logger::Info("RemoteConfig::Start(): Checking dependencies...");

  // Both of these run on worker threads.
  const auto fetched = [this, answers = answers_.GetSender()](FetchResult result) {
    answers.Post([this, result] { FetchComplete(result); });
  };
  auto& service = Service<RemoteValues>();
  service.CheckDependencies([&service, readiness = readiness_, fetched](DependencyStatus dependencyStatus) {
    // Set whatever the status is, so that the log in `SendOldestQueued` can tell a failed check
    // from one that has not answered.
    readiness->bIsInitCallback = true;
    // After a failure `bIsInit` stays false for the whole run: switches keep their default, texts
    // stay empty and queued events are not sent.
    if (dependencyStatus != DependencyStatus::Available) {
      Logger::Error("Could not resolve all Firebase dependencies: {}", EnumName(dependencyStatus));
      return;
    }
    InitializeFirebase(service, fetched);
    // Ready does not mean that values are there. Until the fetch result is drained, `dicConfig` is
    // empty and each key still counts as not delivered.
    readiness->bIsInit = true;
  });
}

void RemoteConfig::Update() {
  if (Application::IsEditor()) return;
  answers_.Drain();
  SendOldestQueued();
}

void RemoteConfig::FetchComplete(const FetchResult& result) {
  switch (result.ending) {
    case FetchResult::Ending::Cancelled: LogFetch("Fetch canceled."); break;
    case FetchResult::Ending::Faulted: LogFetch("Fetch encountered an error."); break;
    case FetchResult::Ending::Completed: LogFetch("Fetch completed successfully!"); break;
  }
  // The ending above is only logged; the status decides. Only a success activates the values and
  // collects their keys, so after any other result the defaults remain.
  switch (result.status) {
    case FetchResult::Status::Pending: LogFetch("Latest Fetch call still pending."); break;
    case FetchResult::Status::Throttled: LogFetch(fmt::format("No fetching before {}.", result.time)); break;
    case FetchResult::Status::Error: LogFetch("Fetch failed for unknown reason"); break;
    case FetchResult::Status::Success:
      LogFetch(Service<RemoteValues>().Activate() ? "The values have changed." : "The values are as before.");
      LogFetch(fmt::format("Fetched at {}.", result.time));
      // Comes after the activation, so that the keys are read from the values now in force.
      GetTargetValue();
      break;
  }
}

void RemoteConfig::GetTargetValue() {
  for (const std::string& name : Service<RemoteValues>().Keys()) {
    const std::optional key = ParseEnum<Firebase_RemoteConfig>(name);
    // Names that the game does not know are skipped. `Max` parses like the others but only marks
    // the end of the list, so it is refused too.
    if (!key || key == Firebase_RemoteConfig::Max) continue;
    if (!dicConfig.insert(*key).second) Logger::Error("RemoteConfig::GetTargetValue(): 存在相同开关");
  }
}

// The comparison is exact: a delivered "True", "1" or empty text switches off, while a key that
// was not delivered is on.
bool RemoteConfig::RemoteConfigAdsIsEnable(Firebase_RemoteConfig key) const {
  return IsDelivered(key) ? RemoteConfigConfiguration(key) == "true" : switchDefault;
}

// `dicConfig` holds keys only, and the text is read from the service at each call. An empty answer
// can mean not delivered or delivered empty; `ParseLimits` takes both as its defaults.
std::string RemoteConfig::RemoteConfigConfiguration(Firebase_RemoteConfig key) const {
  return IsDelivered(key) ? Service<RemoteValues>().Value(EnumName(key)) : "";
}

std::string RemoteConfig::GetRemoteConfigVersion() const {
  if (Application::RunningPlatform() != Platform::Android) return "";
  return RemoteConfigConfiguration(Firebase_RemoteConfig::Build_new);
}

}  // namespace mirvo
