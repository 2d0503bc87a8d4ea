// The Android host application's activity, as the game asks it about the player.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mirvo {

/// What the host's package manager tells of an installed application.
struct PackageInfo {
  std::string packageName;
};

class HostActivity {
 public:
  static std::unique_ptr<HostActivity> MakeLocal();
  virtual ~HostActivity() = default;

  /// The id that the host gives this player, or empty when it has none yet. The local one makes a 16-character id
  /// once and keeps it in "Services/player.json" in the data folder.
  virtual std::string GetPlayerID() = 0;
  /// The applications installed on the device, as the package manager lists them with those flags (0 for the plain
  /// list). The local host has none besides the game.
  virtual std::vector<PackageInfo> GetInstalledPackages(int flags) = 0;
};

}  // namespace mirvo
