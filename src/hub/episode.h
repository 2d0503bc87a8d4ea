// A run of levels that share a landscape. Its picture hangs in the hub and in the gallery once the player has reached
// its first level.
#pragma once

#include <string>

namespace mirvo {

struct Episode {
  /// From 1, like `UserData::GetBGIndex`.
  int number;

  int FirstLevel() const;
  int LastLevel() const;
  bool IsLocked() const;

  const std::string& Title() const;
  std::string PicturePath() const;
  /// The bare landscape, without the picture's landmark.
  std::string LockedPicturePath() const;
};

}  // namespace mirvo
