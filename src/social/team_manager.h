// What stands behind the hub's team page and its leaderboards.
#pragma once

namespace mirvo {

class TeamManager {
 public:
  static void InitTeamManager() {}  // TODO: find the player's team, and fill the page.
};

class LeaderboardManager {
 public:
  static void InitLeaderboard() {}  // TODO: load the lists.
};

}  // namespace mirvo
