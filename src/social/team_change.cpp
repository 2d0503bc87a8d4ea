#include "social/team_change.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/logger.h"
#include "social/cloud_answers.h"
#include "social/db_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

using nlohmann::json;

/// What a change found, with what it writes: nothing when it may not be made, which `end` then says why.
template <class End>
struct Decision {
  End end{};
  CloudWrites writes;
};

std::string RecordPath(const std::string& uid) { return "Users/" + uid; }
/// The regional copy, which is the record itself for a player without a region, or with one that no key may hold (as
/// another client may write it): a change must not fault on a copy that can't be.
std::string CopyPath(const User& user) {
  const std::string regional = RegionUsersPath(user.region);
  return (CloudDatabase::IsValidKey(regional) ? regional : std::string("Users")) + "/" + user.uid;
}
std::string RowPath(const std::string& teamId, const std::string& uid) { return "TeamUsers/" + teamId + "/" + uid; }
std::string MembersPath(const std::string& teamId) { return "TeamUsers/" + teamId; }
std::string TeamPath(const std::string& teamId) { return "Team/" + teamId; }
std::string BarPath(const std::string& teamId, const std::string& uid) { return "TeamBlacklist/" + teamId + "/" + uid; }
std::string HelpCountPath(const std::string& month, const std::string& uid) {
  return "UserHelpCount/" + month + "/" + uid;
}

/// The node at the path as the transaction read it; nothing where there is none.
const std::optional<json>& At(const CloudNodes& nodes, const std::string& path) {
  static const std::optional<json> kNone;
  const auto found = nodes.find(path);
  return found == nodes.end() ? kNone : found->second;
}

template <class Record>
std::optional<Record> RecordAt(const CloudNodes& nodes, const std::string& path) {
  return ReadRecord<Record>(CloudDatabase::SnapshotOf(path.substr(path.rfind('/') + 1), At(nodes, path)));
}

/// The members that the list holds, but for `uid`.
std::vector<User> MembersBut(const CloudNodes& nodes, const std::string& teamId, const std::string& uid) {
  std::vector<User> members = ReadRecords<User>(CloudDatabase::SnapshotOf(teamId, At(nodes, MembersPath(teamId))));
  std::erase_if(members, [&uid](const User& member) { return member.uid == uid; });
  return members;
}

/// Whether the record names that team; "" for a record without one, or for no record at all, which a change then makes
/// whole from the page's copy. A node that is no record names nothing.
bool Names(const std::optional<json>& record, const std::string& teamId) {
  if (!record) return teamId.empty();
  if (!record->is_object()) return false;
  const auto named = record->find("teamID");
  if (named == record->end() || named->is_null()) return teamId.empty();
  return named->is_string() && named->get_ref<const std::string&>() == teamId;
}

/// The record as it stands with the team, its name and badge of `user`, and all the rest kept: what the player wrote
/// from elsewhere since the page read the record (the level of the login, a social link) stays. A node that holds no
/// record becomes `user`'s whole record.
json WithTeamFields(const std::optional<json>& current, const User& user) {
  if (!current || !current->is_object()) return json::parse(ToJson(user));
  json record = *current;
  record["teamID"] = user.teamID;
  record["teamName"] = user.teamName;
  record["badge"] = user.badge;
  return record;
}

/// The writes that leave the record and its regional copy with `user`'s team fields. The copy follows the record.
void WriteRecord(CloudWrites& writes, const User& user, const std::optional<json>& record) {
  const json written = WithTeamFields(record, user);
  writes.emplace_back(RecordPath(user.uid), written);
  if (CopyPath(user) != RecordPath(user.uid)) writes.emplace_back(CopyPath(user), written);
}

/// The hand-over of a team that `leaving` leads and leaves, or that has no leader among its members: the member with
/// the highest level leads (of equal levels, the one that the database orders last), and a team with no member left
/// goes. Nothing while its leader is still among the members. Answers whether the team is there afterwards.
bool HandOver(CloudWrites& writes, const CloudNodes& nodes, const std::string& teamId, const std::string& leaving) {
  const std::optional<Team> team = RecordAt<Team>(nodes, TeamPath(teamId));
  if (!team) return false;
  const std::vector<User> members = MembersBut(nodes, teamId, leaving);
  if (std::ranges::any_of(members, [&team](const User& member) { return member.uid == team->createUserID; })) {
    return true;
  }
  if (members.empty()) {
    writes.emplace_back(TeamPath(teamId), nullptr);
    return false;
  }
  const User& next = *std::ranges::max_element(
      members, [](const User& a, const User& b) { return std::tie(a.level, a.uid) < std::tie(b.level, b.uid); });
  writes.emplace_back(TeamPath(teamId) + "/createUserID", next.uid);
  writes.emplace_back(TeamPath(teamId) + "/createUserName", next.name);
  return true;
}

/// Why the team does not let the player in as it stands now; nothing when it does.
std::optional<TeamChangeEnd> Refusal(const TeamMove& move, const CloudNodes& nodes) {
  const Team& to = *move.to;
  const std::string& uid = move.player.uid;
  if (move.makes) {
    // A push key is new: a team already there is another's, whatever made it. Not Lost, which a making reads back,
    // and would then take that team for its own.
    if (At(nodes, TeamPath(to.teamId))) return TeamChangeEnd::Barred;
    return std::nullopt;
  }
  const std::optional<Team> team = RecordAt<Team>(nodes, TeamPath(to.teamId));
  if (!team || !team->isOpen || team->openLevel > move.player.level) return TeamChangeEnd::Barred;
  if (const std::optional<json>& bar = At(nodes, BarPath(to.teamId, uid));
      bar && !(bar->is_string() && bar->get_ref<const std::string&>().empty())) {
    return TeamChangeEnd::Barred;
  }
  // A player already listed, as an older game may have left it, keeps the place.
  if (!At(nodes, RowPath(to.teamId, uid)) && static_cast<int>(MembersBut(nodes, to.teamId, uid).size()) >= kTeamSize) {
    return TeamChangeEnd::Full;
  }
  return std::nullopt;
}

/// The nodes that the move's transaction reads in that month: every one that it may write, and the member lists that
/// it counts.
std::vector<std::string> TeamMoveNodes(const TeamMove& move, const std::string& month) {
  const User& player = move.player;
  std::vector<std::string> nodes{RecordPath(player.uid)};
  if (CopyPath(player) != nodes.front()) nodes.push_back(CopyPath(player));
  if (!move.from.empty()) {
    nodes.push_back(TeamPath(move.from));
    nodes.push_back(MembersPath(move.from));
    nodes.push_back(RowPath(move.from, player.uid));
  }
  if (move.to) {
    const std::string& to = move.to->teamId;
    nodes.push_back(TeamPath(to));
    nodes.push_back(MembersPath(to));
    nodes.push_back(RowPath(to, player.uid));
    nodes.push_back(BarPath(to, player.uid));
    if (move.makes) nodes.push_back(MadeTeamPath(player.uid, to));
  } else {
    nodes.push_back(HelpCountPath(month, player.uid));
  }
  return nodes;
}

/// What the move writes over the nodes as they stand: made, with all it writes, or why not, with nothing to write.
Decision<TeamChangeEnd> TeamMoveWrites(const TeamMove& move, const std::string& month, const CloudNodes& nodes) {
  const User& player = move.player;
  const std::optional<json>& record = At(nodes, RecordPath(player.uid));
  if (!Names(record, move.from)) return {TeamChangeEnd::Moved, {}};
  if (move.to) {
    if (const std::optional<TeamChangeEnd> refused = Refusal(move, nodes)) return {*refused, {}};
  }

  CloudWrites writes;
  if (!move.from.empty()) {
    writes.emplace_back(RowPath(move.from, player.uid), nullptr);
    const bool stays = HandOver(writes, nodes, move.from, player.uid);
    // A team that the player leaves for none counts the members it has left; a move leaves the old count until the
    // team's list is next shown.
    if (!move.to && stays) {
      writes.emplace_back(TeamPath(move.from) + "/userNum",
                          static_cast<int>(MembersBut(nodes, move.from, player.uid).size()));
    }
  }
  User changed = player;
  if (move.to) {
    SetTeamFields(changed, *move.to);
    if (move.makes) {
      writes.emplace_back(TeamPath(move.to->teamId), json::parse(ToJson(*move.to)));
      writes.emplace_back(MadeTeamPath(player.uid, move.to->teamId), true);
    }
    writes.emplace_back(RowPath(move.to->teamId, player.uid), json::parse(ToJson(changed)));
  } else {
    ClearTeamFields(changed);
    writes.emplace_back(HelpCountPath(month, player.uid), "0");
  }
  WriteRecord(writes, changed, record);
  return {TeamChangeEnd::Made, std::move(writes)};
}

/// Runs `change` as one transaction of the database of `DBManager`, and tells `onEnd` on its queue what the change
/// decided, or `lost` when the transaction did not get through. The database may run the change more than once: the
/// last run's decision is the one that was written.
template <class End>
void Transact(const std::vector<std::string>& nodes, const std::function<Decision<End>(const CloudNodes&)>& change,
              End lost, std::function<void(End)> onEnd) {
  if (!DBManager::Instance || !DBManager::Instance->dbRef) {
    if (onEnd) onEnd(lost);
    return;
  }
  auto decided = std::make_shared<End>(lost);
  DBManager::Instance->dbRef.TransactionOver(
      nodes,
      [change, decided](const CloudNodes& current) -> std::optional<CloudWrites> {
        Decision<End> decision = change(current);
        *decided = decision.end;
        if (decision.writes.empty()) return std::nullopt;
        return std::move(decision.writes);
      },
      DBManager::Instance->ActionQueueOf().HandOver(
          [decided, lost, onEnd = std::move(onEnd)](CloudOutcome outcome, bool /*committed*/) {
            if (outcome == CloudOutcome::Cancelled || !onEnd) return;
            onEnd(outcome == CloudOutcome::Faulted ? lost : *decided);
          }));
}

}  // namespace

const Stored<std::string> kUnfinishedTeamChanges{std::string(TeamManager::kTable), "TeamChange", ""};

std::string MadeTeamPath(const std::string& uid, const std::string& teamId) {
  return "UserTeamsMade/" + uid + "/" + teamId;
}

void ChangeTeam(const TeamMove& move, std::function<void(TeamChangeEnd)> onEnd) {
  const std::string month = MonthKey();
  Transact<TeamChangeEnd>(
      TeamMoveNodes(move, month),
      [move, month](const CloudNodes& current) { return TeamMoveWrites(move, month, current); }, TeamChangeEnd::Lost,
      std::move(onEnd));
}

void KickFromTeam(const User& leader, const std::string& teamId, const User& member,
                  std::function<void(KickEnd)> onEnd) {
  const std::string month = MonthKey();
  const std::string& uid = member.uid;
  std::vector<std::string> nodes{TeamPath(teamId), MembersPath(teamId),  RowPath(teamId, uid),
                                 RecordPath(uid),  BarPath(teamId, uid), HelpCountPath(month, uid)};
  if (CopyPath(member) != RecordPath(uid)) nodes.push_back(CopyPath(member));
  Transact<KickEnd>(
      nodes,
      [leader = leader.uid, teamId, member, month](const CloudNodes& current) -> Decision<KickEnd> {
        const std::optional<Team> team = RecordAt<Team>(current, TeamPath(teamId));
        if (!team || team->createUserID != leader || member.uid == leader) return {KickEnd::NotLeader, {}};
        const std::optional<json>& record = At(current, RecordPath(member.uid));
        const bool listed = At(current, RowPath(teamId, member.uid)).has_value();
        CloudWrites writes;
        if (listed) writes.emplace_back(RowPath(teamId, member.uid), nullptr);
        // A row whose player's own record names another team, or none, is no member: nothing of that player's own
        // is written.
        if (!Names(record, teamId)) return {listed ? KickEnd::RowOnly : KickEnd::NotThere, std::move(writes)};
        User left = member;
        ClearTeamFields(left);
        WriteRecord(writes, left, record);
        writes.emplace_back(BarPath(teamId, member.uid), "1");
        writes.emplace_back(HelpCountPath(month, member.uid), "0");
        writes.emplace_back(TeamPath(teamId) + "/userNum",
                            static_cast<int>(MembersBut(current, teamId, member.uid).size()));
        return {KickEnd::Kicked, std::move(writes)};
      },
      KickEnd::Lost, std::move(onEnd));
}

void LeaveUnlistedTeam(const User& player) {
  if (player.teamID.empty()) return;
  // An id that is no key has no list to look at, and in a path it would fault the whole change.
  const bool listable = CloudDatabase::IsValidKey(player.teamID);
  std::vector<std::string> nodes{RecordPath(player.uid)};
  if (CopyPath(player) != nodes.front()) nodes.push_back(CopyPath(player));
  if (listable) nodes.push_back(RowPath(player.teamID, player.uid));
  Transact<TeamChangeEnd>(
      nodes,
      [player, listable](const CloudNodes& current) -> Decision<TeamChangeEnd> {
        const std::optional<json>& record = At(current, RecordPath(player.uid));
        // Another phone may have joined the team again, or gone elsewhere, since the login looked.
        if (!Names(record, player.teamID) || (listable && At(current, RowPath(player.teamID, player.uid)))) {
          return {TeamChangeEnd::Moved, {}};
        }
        User left = player;
        ClearTeamFields(left);
        CloudWrites writes;
        WriteRecord(writes, left, record);
        return {TeamChangeEnd::Made, std::move(writes)};
      },
      TeamChangeEnd::Lost, {});
}

void HandOverTeam(const std::string& teamId) {
  if (teamId.empty()) return;
  Transact<TeamChangeEnd>({TeamPath(teamId), MembersPath(teamId)},
                          [teamId](const CloudNodes& current) {
                            Decision<TeamChangeEnd> decision{TeamChangeEnd::Made, {}};
                            HandOver(decision.writes, current, teamId, "");
                            return decision;
                          },
                          TeamChangeEnd::Lost, {});
}

}  // namespace mirvo
