#include "services/analytics.h"

#include <nlohmann/json.hpp>

#include "services/event_file.h"

namespace mirvo {
namespace {

class LocalAnalytics final : public Analytics {
 public:
  void Send(std::string_view event) override { file_.Append({{"event", event}}); }

  void Send(std::string_view event, std::string_view parameter, std::string_view value) override {
    file_.Append({{"event", event}, {"parameter", parameter}, {"value", value}});
  }

 private:
  EventFile file_{"analytics"};
};

}  // namespace

std::unique_ptr<Analytics> Analytics::MakeLocal() { return std::make_unique<LocalAnalytics>(); }

}  // namespace mirvo
