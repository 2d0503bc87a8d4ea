#include "services/attribution.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "services/event_file.h"

namespace mirvo {
namespace {

/// Widened as it is, a price of 4.99 would be written as 4.989999771118164.
double ToWholeCents(float amount) { return std::round(amount * 100.0) / 100; }

class LocalAttribution final : public Attribution {
 public:
  void Track(std::string_view token, const std::optional<Revenue>& revenue) override {
    nlohmann::json event{{"token", token}};
    if (revenue) event.update({{"revenue", ToWholeCents(revenue->amount)}, {"currency", revenue->currency}});
    file_.Append(std::move(event));
  }

 private:
  EventFile file_{"attribution"};
};

}  // namespace

std::unique_ptr<Attribution> Attribution::MakeLocal() { return std::make_unique<LocalAttribution>(); }

}  // namespace mirvo
