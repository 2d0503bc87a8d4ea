#include "services/social_network.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/logger.h"
#include "services/event_file.h"

namespace mirvo {
namespace {

class LocalSocialNetwork final : public SocialNetwork {
 public:
  void Init(Callback<> onComplete, Callback<bool> /*onShown*/) override {
    initialized_ = true;
    onComplete();
  }

  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override { Logger::Info("The local social network was told that the game is open"); }

  void LogAppEvent(std::string_view name, float valueToSum,
                   const std::map<std::string, std::string>& parameters) override {
    file_.Append({{"event", name}, {"value", std::round(valueToSum * 100.0) / 100}, {"parameters", parameters}});
  }

  void SetAdvertiserTrackingEnabled(bool enabled) override {
    Logger::Info("The local social network may {}use the advertising identifier", enabled ? "" : "not ");
  }

 private:
  EventFile file_{"social"};
  bool initialized_ = false;
};

}  // namespace

std::unique_ptr<SocialNetwork> SocialNetwork::MakeLocal() { return std::make_unique<LocalSocialNetwork>(); }

}  // namespace mirvo
