// The analytics service, which is told what the player does. The local one writes the events to the `EventFile`
// "analytics".
#pragma once

#include <memory>
#include <string_view>

namespace mirvo {

class Analytics {
 public:
  static std::unique_ptr<Analytics> MakeLocal();
  virtual ~Analytics() = default;

  virtual void Send(std::string_view event) = 0;
  virtual void Send(std::string_view event, std::string_view parameter, std::string_view value) = 0;
};

}  // namespace mirvo
