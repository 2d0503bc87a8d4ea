#include "services/social_network.h"

#include "engine/core/logger.h"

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

 private:
  bool initialized_ = false;
};

}  // namespace

std::unique_ptr<SocialNetwork> SocialNetwork::MakeLocal() { return std::make_unique<LocalSocialNetwork>(); }

}  // namespace mirvo
