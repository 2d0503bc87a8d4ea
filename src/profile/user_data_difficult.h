// The player's progress on the side chain of difficult levels. Its losses are counted by `UserData`.
#pragma once

#include "framework/singleton.h"

namespace mirvo {

class UserDataDifficult : public Singleton<UserDataDifficult> {
 public:
  /// The level being played is of this chain, and leaves the main chain's counters alone. Not stored.
  bool isDifficultLevel = false;

  static constexpr int GetMaxLevel() { return 20; }
  /// The last level passed.
  int GetUserLevel() const;
  /// The level to play.
  int GetUserSelectLevel() const;
  void SetUserLevel(int level);
  /// Unlike setting, this also updates the cloud backup.
  void AddUserLevel();

  /// How many rewards for progress have been taken.
  int GetRewardCount() const;
  /// Counts one more.
  void SetRewardCount();
};

}  // namespace mirvo
