// What stands behind the hub's team page and its leaderboards.
#pragma once

#include <functional>

#include "engine/scene/routine.h"

namespace mirvo {

class TeamManager {
 public:
  /// Whether a page probe has got through in this run; later hub visits then skip it.
  static bool& isCheckNetworkOver();

  static void InitTeamManager() {}  // TODO: find the player's team, and fill the page.
  /// The cloud database is ready.
  static void InitFirebaseEnd() {}  // TODO: read "TeamState", and go on with the player's record when it is on.
  /// The network is there: log the player in and show the page.
  static void InitTeam() {}  // TODO: the login chain.
  /// The network is not there: the page says so.
  static void NoInternet() {}  // TODO: the no-connection view.

  /// The probe of the team page, once a run: `InitTeam` when the probe page answers, `NoInternet` when it does not.
  static Routine CheckNetwrok();
  /// The probe before a team action, behind the busy window: `action` runs only when the probe page answers; either
  /// way every window closes, and without an answer the pages show that there is no connection.
  static Routine CheckNetwrok(std::function<void()> action);
};

class LeaderboardManager {
 public:
  static void InitLeaderboard() {}  // TODO: load the lists.
  /// The network is not there: the page says so.
  static void NoInternet() {}  // TODO: the no-connection view.
};

}  // namespace mirvo
