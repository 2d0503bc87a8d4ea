// The remote configuration service: texts by name, which the publisher can change without a new build. The local one
// delivers those of the settings' section "remote_config" that are not empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"

namespace mirvo {

/// Whether the device has what remote configuration and analytics need.
MIRVO_ENUM(DependencyStatus, Available, Unavailable);

struct FetchResult {
  enum class Ending { Completed, Cancelled, Faulted };
  enum class Status { Success, Pending, Throttled, Error };

  /// How this request ended.
  Ending ending = Ending::Completed;
  /// What has become of the service's latest fetch.
  Status status = Status::Success;
  /// Seconds since 1970: when the values were fetched, or until when fetching is throttled.
  std::int64_t time = 0;
};

/// Both requests are answered on a worker thread, and never once the service is gone.
class RemoteValues {
 public:
  static std::unique_ptr<RemoteValues> MakeLocal();
  virtual ~RemoteValues() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> answer) = 0;
  /// May be called from the check's answer.
  virtual void Fetch(std::function<void(FetchResult)> answer) = 0;

  /// Makes the fetched values those that are read. Answers whether any has changed.
  virtual bool Activate() = 0;
  virtual std::vector<std::string> Keys() const = 0;
  /// Empty for an unknown key.
  virtual std::string Value(std::string_view key) const = 0;
};

}  // namespace mirvo
