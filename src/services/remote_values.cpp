/*
 * Serves configuration values out of the settings, in two sets: the constructor fills
 * `published_`, and `Keys` and `Value` read `active_`. The second stays empty until `Activate`
 * copies the first over it, whether or not `Fetch` was called. Both requests have their result
 * ready at once and only deliver it from a thread.
 */
#include "services/remote_values.h"

#include <fmt/core.h>

#include <map>
#include <thread>
#include <utility>

#include "engine/core/background_work.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace mirvo {
namespace {

constexpr std::string_view kSection = "remote_config";

template <class Result>
std::jthread AnswerOnWorker(std::function<void(Result)> answer, Result result) {
  // Assigning the new thread over an earlier one joins that first, so a repeated request waits for
  // the earlier answer to return.
  return std::jthread([answer = std::move(answer), result, work = BackgroundWork()] { answer(result); });
}

class LocalRemoteValues final : public RemoteValues {
 public:
  LocalRemoteValues() {
    for (const std::string& key : Settings::KeysOf(kSection)) {
      const std::string& value = Settings::Text(fmt::format("{}.{}", kSection, key));
      if (!value.empty()) published_.emplace(key, value);
    }
  }

  void CheckDependencies(std::function<void(DependencyStatus)> answer) override {
    check_ = AnswerOnWorker(std::move(answer), DependencyStatus::Available);
  }

  void Fetch(std::function<void(FetchResult)> answer) override {
    fetch_ = AnswerOnWorker(std::move(answer), FetchResult{.time = Clock::UtcMilliseconds() / 1000});
  }

  // `exchange` hands back the old set for the comparison: with one value published, the first call
  // answers true and the second false.
  bool Activate() override { return std::exchange(active_, published_) != published_; }

  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : active_) keys.push_back(key);
    return keys;
  }

  std::string Value(std::string_view key) const override {
    const auto found = active_.find(key);
    return found == active_.end() ? "" : found->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> published_, active_;
  std::jthread fetch_;
  std::jthread check_;  // Last, so that it is joined first: its answer starts the fetch.
};

}  // namespace

std::unique_ptr<RemoteValues> RemoteValues::MakeLocal() { return std::make_unique<LocalRemoteValues>(); }

}  // namespace mirvo
