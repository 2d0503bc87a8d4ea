// A change of the player's team (making one, joining, moving or leaving) and a leader's kick each write several nodes
// that must agree: the member rows of the teams, the player's record, which alone says what team the player is in, and
// its regional copy; a kick also bars the player and clears the month's help count, and a leader who goes hands the
// team over, or removes it once it is empty. Each is one transaction over all of those nodes, which checks the
// change's conditions on what they hold as it writes, and writes all of it or nothing:
//
//   ChangeTeam({.player = player, .to = team}, [](TeamChangeEnd end) { ... });
//
// So a game that stops at any moment leaves no halves for a later run to mend, and two phones of one player, or a join
// and a kick, meet whole in either order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "framework/records/stored.h"
#include "social/team_records.h"

namespace mirvo {

/// What the player asks of the teams: to go from the team that the page shows the player in to another, to a new one,
/// or to none.
struct TeamMove {
  /// The player as the page knows the record, with the level to publish.
  User player;
  /// The team that the record must still name when the change is written; "" for none.
  std::string from;
  /// The team to go to; none to leave.
  std::optional<Team> to;
  /// `to` is a new team, whose own record the change makes, with the player as its leader.
  bool makes = false;
};

/// How a change ended. Made: it stands. Full: the team had no room. Barred: the team no longer lets the player in (it
/// is closed, asks a higher level, has barred the player, or is gone). Moved: the record no longer names the team that
/// the page took the player to be in, since another phone or a kick changed it. Lost: it did not get through. Only a
/// change that was made has written anything.
MIRVO_ENUM(TeamChangeEnd, Made, Full, Barred, Moved, Lost);

/// How a leader's kick ended. Kicked: the member left the team and is barred from it. RowOnly: the row's player was no
/// member (the record names another team or none, or is missing), and only the row went. NotThere: nothing was left to
/// take. NotLeader: the kicking player no longer leads the team, and nothing was written. Lost: it did not get through.
MIRVO_ENUM(KickEnd, Kicked, RowOnly, NotThere, NotLeader, Lost);

/// Where the making of a team leaves a mark of it, in the same transaction as the team: a node that only its maker
/// writes, so that what the team's members do later (the last one leaving removes the team) does not take away that
/// the team was made.
std::string MadeTeamPath(const std::string& uid, const std::string& teamId);

/// Main thread: one transaction over every node that the move changes. `onEnd` hears on the main thread, through the
/// queue of `DBManager`, unless the database went with the game first.
void ChangeTeam(const TeamMove& move, std::function<void(TeamChangeEnd)> onEnd);
/// Main thread: the leader's kick of the member that a row of the panel shows, in one transaction.
void KickFromTeam(const User& leader, const std::string& teamId, const User& member,
                  std::function<void(KickEnd)> onEnd);

/// Main thread, at the login: the record names a team whose list no longer holds the player (as an older game, or
/// another client, may leave it), or an id that no path may hold, which no list can. The record and its copy leave the
/// team, while, as the database then holds them, the record still names it and the list still lacks the player.
void LeaveUnlistedTeam(const User& player);

/// Main thread: a team that has no leader among its members goes to the member with the highest level, or, with no
/// member left, goes too; judged on what the database holds as it writes.
void HandOverTeam(const std::string& teamId);

/// Where an older game kept the teams of its changes that had not ended. Nothing reads it: the first login clears it.
extern const Stored<std::string> kUnfinishedTeamChanges;

}  // namespace mirvo
