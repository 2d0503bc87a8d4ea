// Where a local service keeps what a real one would send away: "Services/NAME.jsonl" in the data folder, one JSON
// object a line. The file is bounded in size, and failing to write it never interrupts the game.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace mirvo {

class EventFile {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{256} * 1024;

  explicit EventFile(std::string_view name);

  /// Adds the event, with the device clock's seconds as its "time".
  void Append(nlohmann::json event) const;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace mirvo
