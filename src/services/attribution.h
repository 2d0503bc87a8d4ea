// The attribution service, which credits a player's milestones to the campaign that brought the install. It knows an
// event only by the token that it issued for it. The local one writes the events to the `EventFile` "attribution".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mirvo {

class Attribution {
 public:
  struct Revenue {
    float amount;
    std::string currency;
  };

  static std::unique_ptr<Attribution> MakeLocal();
  virtual ~Attribution() = default;

  virtual void Track(std::string_view token, const std::optional<Revenue>& revenue) = 0;
};

}  // namespace mirvo
