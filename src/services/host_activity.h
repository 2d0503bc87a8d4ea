// The Android host application's activity, as the game asks it about the player.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mirvo {

class HostActivity {
 public:
  static std::unique_ptr<HostActivity> MakeLocal();
  virtual ~HostActivity() = default;

  /// The id that the host gives this player, or empty when it has none yet. The local one makes a 16-character id
  /// once and keeps it in "Services/player.json" in the data folder.
  virtual std::string GetPlayerID() = 0;
  /// The package names of the applications installed on the device. The local host has none besides the game.
  virtual std::vector<std::string> GetInstalledPackages() = 0;
};

}  // namespace mirvo
