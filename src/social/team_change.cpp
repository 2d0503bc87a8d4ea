#include "social/team_change.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "social/cloud_answers.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

using nlohmann::json;

struct Changes {
  /// Changes of this run that have not ended.
  int underWay = 0;
  /// A change of this run ended with something it wrote not taken back, which the next login mends.
  bool halvesLeft = false;
};

std::vector<std::string> Unfinished() {
  const json list = json::parse(TeamChange::kUnfinished.Get(), nullptr, false);
  std::vector<std::string> teams;
  if (!list.is_array()) return teams;
  for (const json& team : list) {
    // The ids become paths: only keys that a path may hold.
    if (team.is_string() && CloudDatabase::IsValidKey(team.get_ref<const std::string&>())) {
      teams.push_back(team.get<std::string>());
    }
  }
  return teams;
}

void KeepUnfinished(const std::vector<std::string>& teams) {
  try {
    TeamChange::kUnfinished.Set(teams.empty() ? std::string() : json(teams).dump());
  } catch (const std::exception& error) {
    // The record store has told the player. The change goes on: only a stop in its middle can't be mended then.
    Logger::Warn("TeamChange: the teams of a change can't be kept on the device: {}", error.what());
  }
}

bool Contains(const std::vector<std::string>& teams, const std::string& team) {
  return std::ranges::find(teams, team) != teams.end();
}

/// Whether the record names that team; "" for a record without one.
bool Names(const std::optional<json>& record, const std::string& teamId) {
  if (!record || !record->is_object()) return false;
  const auto named = record->find("teamID");
  if (named == record->end() || named->is_null()) return teamId.empty();
  return named->is_string() && named->get_ref<const std::string&>() == teamId;
}

/// The team's members with `member` among them, while the team has room for one more; nothing (no change) when it is
/// full. A member already listed keeps the place.
std::optional<json> WithMember(const std::optional<json>& members, const User& member) {
  json list = members && members->is_object() ? *members : json::object();
  if (!list.contains(member.uid) && static_cast<int>(list.size()) >= kTeamSize) return std::nullopt;
  list[member.uid] = json::parse(ToJson(member));
  return list;
}

/// The team's members without that player; nothing (no change) when the player is not among them.
std::optional<json> WithoutMember(const std::optional<json>& members, const std::string& uid) {
  if (!members || !members->is_object() || !members->contains(uid)) return std::nullopt;
  json list = *members;
  list.erase(uid);
  return list.empty() ? json(nullptr) : list;
}

/// A node that goes; nothing (no change) when there is none.
std::optional<json> Removed(const std::optional<json>& node) {
  if (!node) return std::nullopt;
  return json(nullptr);
}

/// The record with `user`'s team fields, made whole from `user` where there is none.
CloudChange TeamFieldsOf(const User& user) {
  return [user](const std::optional<json>& record) -> std::optional<json> { return WithTeamFields(record, user); };
}

/// The copy of the record back at the team fields of `before`, while it names `teamId`; nothing otherwise.
CloudChange BackTo(const User& before, const std::string& teamId) {
  return [before, teamId](const std::optional<json>& record) -> std::optional<json> {
    if (!Names(record, teamId)) return std::nullopt;
    return WithTeamFields(record, before);
  };
}

/// The paths of the player's record: the regional copy first, when it is a node of its own, and the record.
std::vector<std::string> RecordPaths(const User& user) {
  std::vector<std::string> paths;
  const std::string regional = RegionUsersPath(user.region);
  if (regional != "Users") paths.push_back(regional + "/" + user.uid);
  paths.push_back("Users/" + user.uid);
  return paths;
}

/// A team that the player left where the player led it goes to the member with the highest level, or, without one,
/// goes too.
void HandOverIfLed(const CloudRef& root, const std::string& teamId, const std::string& uid) {
  if (!DBManager::Instance) return;
  root.Child("Team").Child(teamId).Get(ReadThen<Team>(
      DBManager::Instance->ActionQueueOf(), [teamId, uid](CloudOutcome outcome, const std::optional<Team>& team) {
        if (outcome == CloudOutcome::Completed && team && team->createUserID == uid)
          MyTeamManager::LeaderExitTeam(teamId);
      }));
}

}  // namespace

json WithTeamFields(const std::optional<json>& current, const User& user) {
  if (!current || !current->is_object()) return json::parse(ToJson(user));
  json record = *current;
  record["teamID"] = user.teamID;
  record["teamName"] = user.teamName;
  record["badge"] = user.badge;
  return record;
}

std::optional<json> WithoutTeam(const std::optional<json>& current, const std::string& teamId) {
  if (teamId.empty() || !Names(current, teamId)) return std::nullopt;
  return WithTeamFields(current, User{});
}

std::vector<TeamStep> JoinSteps(const User& before, const User& member) {
  const std::string& teamId = member.teamID;
  std::vector<TeamStep> steps;
  steps.push_back({
      .path = "TeamUsers/" + teamId,
      .change = [member](const std::optional<json>& members) { return WithMember(members, member); },
      .needed = true,
      .undo = [uid = member.uid](const std::optional<json>& members) { return WithoutMember(members, uid); },
      .refusal = GameTextKey::Team_full,
  });
  for (std::string& path : RecordPaths(member)) {
    steps.push_back({
        .path = std::move(path),
        .change = TeamFieldsOf(member),
        .undo = BackTo(before, teamId),
    });
  }
  // A kick that came while the record was on the way took the row, and found no record naming the team to clear.
  steps.push_back({
      .path = "TeamUsers/" + teamId + "/" + member.uid,
      .change = [](const std::optional<json>& row) -> std::optional<json> {
        if (!row || !row->is_object()) return std::nullopt;
        return row;
      },
      .needed = true,
  });
  return steps;
}

TeamStep MakeTeamStep(const Team& team) {
  return {
      .path = "Team/" + team.teamId,
      .change = [record = json::parse(ToJson(team))](const std::optional<json>&) -> std::optional<json> {
        return record;
      },
      .needed = true,
      .undo = Removed,
  };
}

std::vector<TeamStep> LeaveSteps(const User& before) {
  std::vector<TeamStep> steps;
  for (std::string& path : RecordPaths(before)) {
    steps.push_back({
        .path = std::move(path),
        .change = [teamId = before.teamID](const std::optional<json>& record) { return WithoutTeam(record, teamId); },
        .undo = BackTo(before, ""),
    });
  }
  steps.push_back(RemoveRowStep(before.teamID, before.uid));
  return steps;
}

TeamStep RemoveRowStep(const std::string& teamId, const std::string& uid) {
  return {.path = "TeamUsers/" + teamId + "/" + uid, .change = Removed};
}

const Stored<std::string> TeamChange::kUnfinished{std::string(TeamManager::kTable), "TeamChange", ""};

TeamChange::TeamChange(std::vector<std::string> teams, std::vector<TeamStep> steps, OnEnd onEnd)
    : teams_(std::move(teams)), steps_(std::move(steps)), changed_(steps_.size(), false), onEnd_(std::move(onEnd)) {
  if (!DBManager::Instance) return;
  root_ = DBManager::Instance->dbRef;
  answers_ = DBManager::Instance->ActionQueueOf().GetHandle();
}

std::shared_ptr<TeamChange> TeamChange::Start(std::vector<std::string> teams, std::vector<TeamStep> steps,
                                              OnEnd onEnd) {
  auto change = std::make_shared<TeamChange>(std::move(teams), std::move(steps), std::move(onEnd));
  change->Begin();
  return change;
}

void TeamChange::Begin() {
  ++PerRun<Changes>().underWay;
  if (!root_) return Finish(End::Lost, 0, /*whole=*/true);
  std::vector<std::string> kept = Unfinished();
  for (const std::string& team : teams_) {
    if (!Contains(kept, team)) kept.push_back(team);
  }
  KeepUnfinished(kept);
  Send(0);
}

void TeamChange::TakeBack() {
  ++PerRun<Changes>().underWay;
  KeepUnfinished(teams_);
  onEnd_ = {};
  Undo(steps_.size(), End::Made, steps_.size());
}

void TeamChange::Send(std::size_t step) {
  if (step == steps_.size()) return Finish(End::Made, step, /*whole=*/true);
  const TeamStep& each = steps_[step];
  root_.Child(each.path).Transaction(each.change, [self = shared_from_this(), step](CloudOutcome outcome, bool changed,
                                                                                    const CloudSnapshot& /*node*/) {
    self->answers_.Post([self, step, outcome, changed] { self->Heard(step, outcome, changed); });
  });
}

void TeamChange::Heard(std::size_t step, CloudOutcome outcome, bool changed) {
  // The database went with the game: what was written waits for the next login.
  if (outcome == CloudOutcome::Cancelled) return Finish(End::Lost, step, /*whole=*/false);
  if (outcome == CloudOutcome::Faulted) return Undo(step, End::Lost, step);
  changed_[step] = changed;
  if (!changed && steps_[step].needed) return Undo(step, End::Refused, step);
  Send(step + 1);
}

void TeamChange::Undo(std::size_t below, End end, std::size_t stoppedAt) {
  std::size_t step = below;
  while (step > 0 && (!changed_[step - 1] || !steps_[step - 1].undo)) --step;
  if (step == 0) return Finish(end, stoppedAt, /*whole=*/true);
  const TeamStep& each = steps_[step - 1];
  root_.Child(each.path).Transaction(each.undo, [self = shared_from_this(), step, end, stoppedAt](
                                                    CloudOutcome outcome, bool /*changed*/,
                                                    const CloudSnapshot& /*node*/) {
    self->answers_.Post([self, step, end, stoppedAt, outcome] {
      if (outcome != CloudOutcome::Completed) {
        Logger::Warn("TeamChange: {} could not be taken back; the next login mends it", self->steps_[step - 1].path);
        return self->Finish(end, stoppedAt, /*whole=*/false);
      }
      self->changed_[step - 1] = false;
      self->Undo(step - 1, end, stoppedAt);
    });
  });
}

void TeamChange::Finish(End end, std::size_t step, bool whole) {
  auto& changes = PerRun<Changes>();
  --changes.underWay;
  // A mend of all that the device kept leaves no halves behind it.
  changes.halvesLeft = whole ? changes.halvesLeft && !mendsAll_ : true;
  if (changes.underWay == 0 && !changes.halvesLeft) KeepUnfinished({});
  if (onEnd_) onEnd_(*this, end, step);
}

void TeamChange::MendAfterStop(const User& player, const std::string& noLongerIn) {
  const bool underWay = PerRun<Changes>().underWay > 0;
  if (underWay && noLongerIn.empty()) return;
  std::vector<std::string> teams = underWay ? std::vector<std::string>() : Unfinished();
  if (!noLongerIn.empty() && !Contains(teams, noLongerIn)) teams.push_back(noLongerIn);
  if (teams.empty() || player.uid.empty()) return;

  // The record says which team the player is in; a row anywhere else is left over.
  const std::string inTeam = noLongerIn.empty() ? player.teamID : "";
  std::vector<TeamStep> steps;
  std::vector<std::string> left;
  for (const std::string& team : teams) {
    if (team == inTeam) continue;
    steps.push_back(RemoveRowStep(team, player.uid));
    left.push_back(team);
  }
  for (std::string& path : RecordPaths(player)) {
    if (!noLongerIn.empty()) {
      steps.push_back({.path = std::move(path), .change = [noLongerIn](const std::optional<json>& record) {
                         return WithoutTeam(record, noLongerIn);
                       }});
    } else if (path != "Users/" + player.uid) {
      // The regional copy follows the record, which the login has just read.
      steps.push_back({.path = std::move(path), .change = TeamFieldsOf(player)});
    }
  }
  const auto mend = std::make_shared<TeamChange>(
      std::move(teams), std::move(steps),
      [left = std::move(left), uid = player.uid](TeamChange& change, End end, std::size_t /*step*/) {
        if (end != End::Made) return;
        for (const std::string& team : left) HandOverIfLed(change.root_, team, uid);
      });
  mend->mendsAll_ = !underWay;
  mend->Begin();
}

}  // namespace mirvo
