// The social network's client. The local one is always there, and never covers the game.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/callback.h"

namespace mirvo {

class SocialNetwork {
 public:
  static std::unique_ptr<SocialNetwork> MakeLocal();
  virtual ~SocialNetwork() = default;

  /// `onShown` hears false when the client covers the game, and true when it gives the screen back.
  virtual void Init(Callback<> onComplete, Callback<bool> onShown) = 0;
  virtual bool IsInitialized() const = 0;
  /// Tells the network that the player has opened the game.
  virtual void ActivateApp() = 0;
  /// An event of the network's app statistics, with a value that it sums. The local one writes it to the `EventFile`
  /// "social".
  virtual void LogAppEvent(std::string_view name, float valueToSum,
                           const std::map<std::string, std::string>& parameters) = 0;
  /// Whether the network may use the advertising identifier.
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

}  // namespace mirvo
