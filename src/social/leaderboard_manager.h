// The hub's leaderboard page: the 50 highest players of the world or of the player's region, the 50 highest teams, and
// the player's friends on the social network with their progress backups.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class LeaderboardManager final : public Component {
 public:
  static inline Ref<LeaderboardManager> Instance;

  /// Once a hub visit, after the team login has ended.
  void InitLeaderboard();
  /// The network is not there: the page says so.
  void NoInternet();

 private:
  void Awake() override { Instance = this; }
};

class LeaderboardFriends final : public Component {
 public:
  static inline Ref<LeaderboardFriends> Instance;

  /// Fills the friends list, or shows the log-in button.
  void InitLeaderboardFriends();

 private:
  void Awake() override { Instance = this; }
};

}  // namespace mirvo
