// The shapes of the team feature's database answers. A continuation runs on a worker of the database: it only sorts
// the outcome and reads the records, then hands them to the asking component's queue, where the rest runs on the main
// thread.
//
//   ref.Get(ReadThen<Team>(_actionQueue, [this](CloudOutcome outcome, std::optional<Team> team) { ... }));
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/language/game_text.h"
#include "framework/threads/action_queue.h"
#include "social/cloud_ref.h"
#include "social/network_probe.h"
#include "social/team_change.h"
#include "social/team_records.h"

namespace mirvo {

/// A read of one record: the answer hears the outcome and the record, none unless the read completed and found one.
template <class Record, class Answer>
auto ReadThen(const ActionQueue& queue, Answer answer) {
  return [handOver = queue.HandOver(std::move(answer))](CloudOutcome outcome, const CloudSnapshot& node) {
    handOver(outcome, outcome == CloudOutcome::Completed ? ReadRecord<Record>(node) : std::optional<Record>());
  };
}

/// A read of a node's children as records, in the answer's order; empty unless the read completed.
template <class Record, class Answer>
auto ReadListThen(const ActionQueue& queue, Answer answer) {
  return [handOver = queue.HandOver(std::move(answer))](CloudOutcome outcome, const CloudSnapshot& parent) {
    handOver(outcome, outcome == CloudOutcome::Completed ? ReadRecords<Record>(parent) : std::vector<Record>());
  };
}

/// A read of a single value as text: none unless the read completed and the node holds a text or a number.
template <class Answer>
auto ReadTextThen(const ActionQueue& queue, Answer answer) {
  return [handOver = queue.HandOver(std::move(answer))](CloudOutcome outcome, const CloudSnapshot& node) {
    handOver(outcome, outcome == CloudOutcome::Completed ? ValueText(node) : std::optional<std::string>());
  };
}

/// The end of a watched write: `then` on the queue when it completed, the busy window closed when it faulted.
template <class Then>
auto WriteThen(const ActionQueue& queue, Then then) {
  return queue.HandOver([then = std::move(then)](CloudOutcome outcome) {
    if (outcome == CloudOutcome::Completed) {
      then();
    } else if (outcome == CloudOutcome::Faulted) {
      CloseBusyWindow();
    }
  });
}

/// The end of a transaction that no one waits for.
inline void Unwatched(CloudOutcome /*outcome*/, bool /*committed*/, const CloudSnapshot& /*node*/) {}

/// A new player's record to "Users" and to its regional copy. `done` hears the last of the writes, which one client's
/// database takes after the others.
void WriteUserRecord(const CloudRef& root, const User& user, std::function<void(CloudOutcome)> done);

/// The player's move from the team that the page shows to `to` (none: leaving), with the level that the player plays
/// now rather than the one that the page read.
TeamMove MoveOf(const User& player, std::optional<Team> to);
/// Tells the player why a change of team was not made, and closes the busy window. A full team says so, and anything
/// else says `failed`. A team that no longer lets the player in, or a record that has moved on, also closes every
/// window, whose gates and teams are out of date, and the page reads the record again; a change that did not get
/// through leaves the windows for another try.
void TellWhyNot(TeamChangeEnd end, GameTextKey failed);

/// What the blacklist read of a team said about the player.
enum class Blacklist { Unknown, Clear, Barred };
/// Whether a player may join a team of that many members: it has room, is open, asks no higher level than the one
/// the player plays next, and has not barred the player (which is not known until the blacklist has answered).
bool JoinGateOpen(const Team& team, int members, int playerLevel, bool hasRecord, Blacklist blacklist);
/// A team has at most this many members.
constexpr int kTeamSize = 50;

/// Why that leader may not remove that member from the team; nothing when it may.
std::optional<std::string> KickRefusal(const std::optional<User>& leader, const std::optional<Team>& team,
                                       const User& member);

/// The first character of a name that may not stand in a key ("." and those that paths reserve), as the player is
/// shown it; nothing when there is none.
std::optional<std::string> ReservedSymbol(std::string_view name);

}  // namespace mirvo
