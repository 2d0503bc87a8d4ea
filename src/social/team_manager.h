// What stands behind the hub's team page and its leaderboards.
#pragma once

namespace mirvo {

class TeamManager {
 public:
  static void InitTeamManager() {}  // TODO: find the player's team, and fill the page.
  /// The cloud database is ready.
  static void InitFirebaseEnd() {}  // TODO: read "TeamState", and go on with the player's record when it is on.
};

class LeaderboardManager {
 public:
  static void InitLeaderboard() {}  // TODO: load the lists.
};

}  // namespace mirvo
