// The records of the team feature as the cloud database keeps them, and the paths and keys that they are kept under:
//
//   Users/<uid>                   User            Team/<teamId>                   Team
//   Users<region>/<uid>           User again      TeamUsers/<teamId>/<uid>        User, a member's copy
//   TeamBlacklist/<teamId>/<uid>  "1"             TeamOnlineUsers/<teamId>/<uid>  UserOnline
//   Messages/<teamId>/<id>        Message         UserHelpCount/<month>/<uid>     helps given that month
//   TeamHelpCount/<month>/<teamId> helps given within the team that month
//   UserTeamsMade/<uid>/<teamId>  true, a mark that the player's making of the team stood
//   UserHelpsGiven/<uid>/<id>     true, a mark that the player's help on the request stood
//   Facebook/<social id>          FaceBookUser, the progress backup
//
// Each record is written as one compact JSON object with its members in the order declared here. A read fills what the
// text has and leaves the defaults below for what it lacks; a node whose value is not such an object, or whose members
// have the wrong kind, is no record: it is skipped and logged, so that one bad write by any client can't break a list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/language/game_text.h"
#include "services/cloud_database.h"

namespace mirvo {

/// A player of the team feature.
struct User {
  std::string uid;
  std::string name;
  /// Empty without a team.
  std::string teamID;
  std::string teamName;
  std::string facebookID;
  std::string region = "zh";
  /// "badge_0" without a team.
  std::string badge = "badge_0";
  /// The level that the player plays next.
  int level = 0;
  int stageLevel = 0;
  int helps = 0;
};

struct Team {
  /// A push key, "_" and the name.
  std::string teamId;
  std::string name;
  /// The leader.
  std::string createUserID;
  std::string createUserName;
  std::string teamInfo;
  std::string badge = "badge_1";
  std::string region = "hk";
  /// The sum of the members' levels.
  int score = 0;
  bool isOpen = true;
  int userNum = 1;
  /// The level a player must have to join, a multiple of 50.
  int openLevel = 0;
};

/// Gives the player the team's id, name and badge, as a member has them.
void SetTeamFields(User& user, const Team& team);
/// Gives the player the id, name and badge of a player without a team.
void ClearTeamFields(User& user);

/// The description that a team's windows show: its own, or a note that it has none, in place of an empty box.
inline std::string ShownDescription(const Team& team) {
  return team.teamInfo.empty() ? GameText(GameTextKey::Team_noDescription) : team.teamInfo;
}

/// What a help request asks for, and the three notices.
enum MessageType { kHelpRequest = 1, kJoined = 2, kLeft = 3, kKicked = 4 };

/// One row of a team's chat.
struct Message {
  /// Its own key.
  std::string messageid;
  int messageType = 0;
  std::string text;
  /// The sender, and for a kick the player kicked.
  std::string authorId;
  std::string username;
  /// The ids of those who helped, joined by "#", at most five.
  std::string helpUser;
  /// How many of those helps the author has turned into lives.
  int receiveCount = 0;
  std::string special;
  /// The server's time of the write, milliseconds since 1970, as digits.
  std::string timestamp;
};

/// That a player had the team's chat open, and when.
struct UserOnline {
  std::string userId;
  std::string timestamp;
};

/// The backup of a player's progress under the social account.
struct FaceBookUser {
  /// The token of the device that wrote the record last.
  int randomid = 0;
  std::string id;
  std::string name;
  /// Levels passed.
  int level = 0;
  int difficultLevel = 0;
  int gold = 0;
  int prop1 = 0, prop2 = 0, prop3 = 0, prop4 = 0, prop5 = 0, prop6 = 0;
  int nextLevelBox = 0;
  int nextStarBox = 0;
  int nextXianshiBox = 0;
  /// The local date of the last upload that refreshed it, as 5.3.2026.
  std::string uptime = "22.11.2019";
};

/// The compact JSON text of a record, members in order. A `Message`'s or a `UserOnline`'s "timestamp" is the server's
/// time placeholder, whatever the field holds.
std::string ToJson(const User& user);
std::string ToJson(const Team& team);
std::string ToJson(const Message& message);
std::string ToJson(const UserOnline& online);
std::string ToJson(const FaceBookUser& backup);

/// The record a node holds; nothing for a node that does not exist, or one that is no such record (logged).
template <class Record>
std::optional<Record> ReadRecord(const CloudSnapshot& node);
/// The records of a node's children, in the snapshot's order, skipping those that are none.
template <class Record>
std::vector<Record> ReadRecords(const CloudSnapshot& parent);

/// A node's value as text: a text as it is, a number as its digits, nothing for a missing node or any other kind.
std::optional<std::string> ValueText(const CloudSnapshot& node);
/// A counter's value, stored as a number or as its digits; nothing for a missing node or anything else.
std::optional<int> ValueCount(const CloudSnapshot& node);

/// The month of the help counters, in UTC by the device clock: 2026_12.
std::string MonthKey();
/// Where the regional copy of the players lives: "Users" and the region, with nothing between.
std::string RegionUsersPath(std::string_view region);
/// What the game sends as a "level": the level that the player plays next, at most the last level.
int LevelToPublish();
/// A member's level as a team counts and shows it. Any client may write a row, so it is taken within what a level can
/// be: from 0 to the last level.
int MemberLevel(const User& member);
/// A team's score: the sum of its members' levels, each as `MemberLevel` takes it, stopping at the largest `int`.
int TeamScore(const std::vector<User>& members);

/// What a team name or key may not hold besides a "."; the database reserves them for paths.
bool HasReservedCharacter(std::string_view text);

}  // namespace mirvo
