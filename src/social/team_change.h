// A change of the player's team (making one, joining, moving or leaving) writes several nodes that must agree: the
// member rows of the teams, the regional copy of the player's record, and the record itself, which alone says what
// team the player is in. The database changes one node at a time, so a change is a chain of steps, each sent once the
// one before it stands:
//
//   TeamChange::Start({team.teamId}, JoinSteps(player, MemberOf(player, team)),
//                     [team](TeamChange&, TeamChange::End end, std::size_t step) { ... });
//
// A step that is lost on the way, or whose condition no longer holds, takes back what the steps before it changed,
// newest first, and the change ends without having happened. Until a change ends, the device keeps the ids of the
// teams it touches, so that where the game stops between two steps, the player's next login mends what it left: a row
// in a team that the record does not name goes, and the regional copy follows the record.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/records/stored.h"
#include "framework/threads/action_queue.h"
#include "services/cloud_database.h"
#include "social/cloud_ref.h"
#include "social/team_records.h"

namespace mirvo {

/// One step of a change: a transaction on one node, and the transaction that takes it back.
struct TeamStep {
  std::string path;
  CloudChange change;
  /// A needed step whose change answers "no change" (the team is full, a kick took the row meanwhile) stops the chain
  /// and has it taken back. For any other step "no change" only means that the node already is as the step wants it.
  bool needed = false;
  /// Empty for a step that is never taken back.
  CloudChange undo;
  /// What the player is told when this needed step finds its condition gone; without one, that the change failed.
  std::optional<GameTextKey> refusal;
};

class TeamChange : public std::enable_shared_from_this<TeamChange> {
 public:
  /// Made: every step stands. Refused: a needed step found its condition gone. Lost: a step faulted. A change that was
  /// not made has had what it wrote taken back, or, where taking back was lost too, leaves it to the next login.
  enum class End { Made, Refused, Lost };
  /// The ids of the teams that changes not yet ended touch, as a JSON list; empty when none is under way.
  static const Stored<std::string> kUnfinished;

  /// Main thread. Hears how the change ended and, unless it was made, which step stopped it.
  using OnEnd = std::function<void(TeamChange& change, End end, std::size_t step)>;

  /// Main thread. Keeps the ids of the teams that the steps touch on the device, then sends the first step.
  static std::shared_ptr<TeamChange> Start(std::vector<std::string> teams, std::vector<TeamStep> steps, OnEnd onEnd);
  /// Takes back a change that was made, newest step first: one whose last part, on the device, could not be done.
  void TakeBack();
  const TeamStep& Step(std::size_t step) const { return steps_.at(step); }

  /// Main thread, at the login, with the player's record as the database holds it. Where a change of an earlier run
  /// did not end, mends what it left; where the record names a team whose member list no longer holds the player
  /// (`noLongerIn`), the record and its copy leave that team. Nothing while a change of this run is still under way,
  /// but for leaving a team that no longer lists the player.
  static void MendAfterStop(const User& player, const std::string& noLongerIn = "");

  /// On the database of `DBManager`, whose queue takes the answers.
  TeamChange(std::vector<std::string> teams, std::vector<TeamStep> steps, OnEnd onEnd);

 private:
  /// Keeps the teams on the device and sends the first step.
  void Begin();
  void Send(std::size_t step);
  void Heard(std::size_t step, CloudOutcome outcome, bool changed);
  /// Takes back the changed steps below `below`, newest first, then ends as said.
  void Undo(std::size_t below, End end, std::size_t stoppedAt);
  void Finish(End end, std::size_t step, bool whole);

  CloudRef root_;
  /// Where the database's answers go, to be heard on the main thread.
  ActionQueue::Handle answers_;
  std::vector<std::string> teams_;
  std::vector<TeamStep> steps_;
  /// Which steps changed their node, and so are taken back.
  std::vector<bool> changed_;
  OnEnd onEnd_;
  /// A mend of everything that the device kept, after which no halves of this run are left.
  bool mendsAll_ = false;
};

/// The steps that put `member` into the team that its fields name: its row among the team's members while the team
/// has room, the regional copy and the record with the team's fields, and then a look that the row still stands, which
/// a kick may have taken meanwhile. Taking back gives the copies the fields of `before` again.
std::vector<TeamStep> JoinSteps(const User& before, const User& member);
/// A new team's own record, which taking back removes.
TeamStep MakeTeamStep(const Team& team);
/// The steps that take the player of `before` out of that player's team: the record and its regional copy lose the
/// team while they name it, and then the row goes.
std::vector<TeamStep> LeaveSteps(const User& before);
/// Removes a player's row from a team's member list; nothing when there is none.
TeamStep RemoveRowStep(const std::string& teamId, const std::string& uid);

/// The record as it stands with the team, its name and badge of `user`, and all the rest kept: what the player wrote
/// from elsewhere since the page read the record (the level of the login, a social link) stays. A node that holds no
/// record becomes `user`'s whole record.
nlohmann::json WithTeamFields(const std::optional<nlohmann::json>& current, const User& user);
/// The record without its team, while it still names `teamId`; nothing (no change) once it names another or none.
std::optional<nlohmann::json> WithoutTeam(const std::optional<nlohmann::json>& current, const std::string& teamId);

}  // namespace mirvo
