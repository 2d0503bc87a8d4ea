// The social network's client. The local one stands in for a network: its login is a sheet that says so and asks for
// the name that friends see, and every other account on the same cloud database is a friend.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/callback.h"

namespace mirvo {

/// What a login or a read of the network's graph answered.
struct SocialResult {
  /// The player closed the network's window.
  bool cancelled = false;
  /// Empty when it succeeded.
  std::string error;
  /// A graph read's answer.
  nlohmann::json body;

  bool Ok() const { return !cancelled && error.empty(); }
};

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

  virtual bool IsLoggedIn() const = 0;
  /// Shows the network's own login, which asks the player for these permissions. Answers on the main thread.
  virtual void LogInWithReadPermissions(std::vector<std::string> permissions, Callback<const SocialResult&> answer) = 0;
  virtual void LogOut() = 0;
  /// The account that is logged in; empty when none is.
  virtual std::string UserId() const = 0;
  /// Reads the network's graph, answering on the main thread: "/me/friends" gives {"data": [{"id", "name"}, ...]}, the
  /// friends who play; "/ID?fields=id,name" gives {"id", "name"}; "/ID/picture?redirect=false" gives
  /// {"data": {"url"}}.
  virtual void GraphGet(std::string path, Callback<const SocialResult&> answer) = 0;
};

}  // namespace mirvo
