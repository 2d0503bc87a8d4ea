/*
 * Turns the team feature's structs into JSON text and back, and derives the keys, levels and
 * scores that go with them. Writing goes from a `ToJson` overload through `Compact`. Reading goes
 * from `ReadRecord` through a `MemberReader` and the `Members` overload of the record's type, and
 * ends in a whole record or nothing. The two directions share nothing but the member names, so a
 * member added to one has to be added to the other under the same spelling. The file keeps no
 * state between calls; the level functions ask `UserData` and the month comes from the clock.
 */
#include "social/team_records.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "engine/core/saturate.h"
#include "engine/core/time.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

using Ordered = nlohmann::ordered_json;

/// Reads the members of one record: each `Text`, `Int` or `Flag` takes the member of that name when the object has
/// one, and notes a member of the wrong kind.
class MemberReader {
 public:
  // Keeps a reference, not a copy, so the JSON object has to outlive the reader.
  explicit MemberReader(const nlohmann::json& object) : object_(object) {}

  // An integer is taken as its digits, because a server time is stored as a number while the field
  // is text: 1700000000000 becomes "1700000000000". The 64-bit read is needed, as such a value
  // does not fit an `int`.
  void Text(const char* name, std::string& field) {
    const nlohmann::json* member = Find(name);
    if (!member) return;
    if (member->is_string()) {
      field = member->get<std::string>();
    } else if (member->is_number_integer()) {
      field = std::to_string(member->get<std::int64_t>());
    } else {
      Wrong(name);
    }
  }
  // The range is tested on the 64-bit value before it is narrowed, so 3000000000 is noted as wrong
  // instead of wrapping to a negative number. A floating-point value such as 5.0 is no integer
  // here and is noted as well.
  void Int(const char* name, int& field) {
    const nlohmann::json* member = Find(name);
    if (!member) return;
    if (member->is_number_integer() && member->get<std::int64_t>() >= INT32_MIN &&
        member->get<std::int64_t>() <= INT32_MAX) {
      field = member->get<int>();
    } else {
      Wrong(name);
    }
  }
  void Flag(const char* name, bool& field) {
    const nlohmann::json* member = Find(name);
    if (!member) return;
    if (member->is_boolean()) {
      field = member->get<bool>();
    } else {
      Wrong(name);
    }
  }

  /// The first member that had the wrong kind; empty when all were right.
  const std::string& Fault() const { return fault_; }

 private:
  // A null member counts as a missing one: the field keeps its default and no fault is noted. The
  // pointer leads into the object itself.
  const nlohmann::json* Find(const char* name) const {
    const auto member = object_.find(name);
    return member == object_.end() || member->is_null() ? nullptr : &*member;
  }
  // Reading goes on after a fault, and later faults leave the first name in place. The field keeps
  // its default, but `ReadRecord` then drops the whole record, so a half-read one does not get
  // out.
  void Wrong(const char* name) {
    if (fault_.empty()) fault_ = name;
  }

  const nlohmann::json& object_;
  std::string fault_;
};

// Copies what the row says without judging it: a level of -5 arrives as -5, and `MemberLevel` is
// what brings it into range.
void Members(MemberReader& read, User& user) {
  read.Text("uid", user.uid);
  read.Text("name", user.name);
  read.Text("teamID", user.teamID);
  read.Text("teamName", user.teamName);
  read.Text("facebookID", user.facebookID);
  read.Text("region", user.region);
  read.Text("badge", user.badge);
  read.Int("level", user.level);
  read.Int("stageLevel", user.stageLevel);
  read.Int("helps", user.helps);
}

void Members(MemberReader& read, Team& team) {
  read.Text("teamId", team.teamId);
  read.Text("name", team.name);
  read.Text("createUserID", team.createUserID);
  read.Text("createUserName", team.createUserName);
  read.Text("teamInfo", team.teamInfo);
  read.Text("badge", team.badge);
  read.Text("region", team.region);
  read.Int("score", team.score);
  read.Flag("isOpen", team.isOpen);
  read.Int("userNum", team.userNum);
  read.Int("openLevel", team.openLevel);
}

void Members(MemberReader& read, Message& message) {
  read.Text("messageid", message.messageid);
  read.Int("messageType", message.messageType);
  read.Text("text", message.text);
  read.Text("authorId", message.authorId);
  read.Text("username", message.username);
  read.Text("helpUser", message.helpUser);
  read.Int("receiveCount", message.receiveCount);
  read.Text("special", message.special);
  read.Text("timestamp", message.timestamp);
}

void Members(MemberReader& read, UserOnline& online) {
  read.Text("userId", online.userId);
  read.Text("timestamp", online.timestamp);
}

// One member of the wrong kind costs the whole backup, not just that member. A missing one costs
// nothing and reads as its default.
void Members(MemberReader& read, FaceBookUser& backup) {
  read.Int("randomid", backup.randomid);
  read.Text("id", backup.id);
  read.Text("name", backup.name);
  read.Int("level", backup.level);
  read.Int("difficultLevel", backup.difficultLevel);
  read.Int("gold", backup.gold);
  read.Int("prop1", backup.prop1);
  read.Int("prop2", backup.prop2);
  read.Int("prop3", backup.prop3);
  read.Int("prop4", backup.prop4);
  read.Int("prop5", backup.prop5);
  read.Int("prop6", backup.prop6);
  read.Int("nextLevelBox", backup.nextLevelBox);
  read.Int("nextStarBox", backup.nextStarBox);
  read.Int("nextXianshiBox", backup.nextXianshiBox);
  read.Text("uptime", backup.uptime);
}

// An indent of -1 puts everything on one line. The `replace` handler writes U+FFFD for bytes that
// are not valid UTF-8, where the library's default would throw, so a name with a broken character
// can still be written. `Ordered` keeps members as listed; plain `nlohmann::json` would sort them
// by name.
std::string Compact(const Ordered& object) {
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// A team without its id can be neither opened nor joined; the other records are whole without one.
template <class Record>
bool Identified(const Record& /*record*/) {
  return true;
}
// Overload resolution prefers this plain function to the template above, so an empty object `{}`
// reads as a `User` of defaults but is refused as a `Team`.
bool Identified(const Team& team) { return !team.teamId.empty(); }

}  // namespace

std::string ToJson(const User& user) {
  return Compact(Ordered{{"uid", user.uid},
                         {"name", user.name},
                         {"teamID", user.teamID},
                         {"teamName", user.teamName},
                         {"facebookID", user.facebookID},
                         {"region", user.region},
                         {"badge", user.badge},
                         {"level", user.level},
                         {"stageLevel", user.stageLevel},
                         {"helps", user.helps}});
}

void SetTeamFields(User& user, const Team& team) {
  user.teamID = team.teamId;
  user.teamName = team.name;
  user.badge = team.badge;
}

// Takes the values from a fresh `User`, so the badge goes back to whatever default the struct
// declares and is not spelled out a second time here.
void ClearTeamFields(User& user) {
  const User none;
  user.teamID = none.teamID;
  user.teamName = none.teamName;
  user.badge = none.badge;
}

std::string ToJson(const Team& team) {
  return Compact(Ordered{{"teamId", team.teamId},
                         {"name", team.name},
                         {"createUserID", team.createUserID},
                         {"createUserName", team.createUserName},
                         {"teamInfo", team.teamInfo},
                         {"badge", team.badge},
                         {"region", team.region},
                         {"score", team.score},
                         {"isOpen", team.isOpen},
                         {"userNum", team.userNum},
                         {"openLevel", team.openLevel}});
}

std::string ToJson(const Message& message) {
  // `ServerTimestamp` is held as plain JSON and converted to the ordered kind below, so that it
  // nests as a value and not as quoted text.
  const nlohmann::json serverTime = CloudDatabase::ServerTimestamp();
  return Compact(Ordered{{"messageid", message.messageid},
                         {"messageType", message.messageType},
                         {"text", message.text},
                         {"authorId", message.authorId},
                         {"username", message.username},
                         {"helpUser", message.helpUser},
                         {"receiveCount", message.receiveCount},
                         {"special", message.special},
                         {"timestamp", Ordered(serverTime)}});
}

std::string ToJson(const UserOnline& online) {
  return Compact(Ordered{{"userId", online.userId}, {"timestamp", Ordered(CloudDatabase::ServerTimestamp())}});
}

std::string ToJson(const FaceBookUser& backup) {
  return Compact(Ordered{{"randomid", backup.randomid},
                         {"id", backup.id},
                         {"name", backup.name},
                         {"level", backup.level},
                         {"difficultLevel", backup.difficultLevel},
                         {"gold", backup.gold},
                         {"prop1", backup.prop1},
                         {"prop2", backup.prop2},
                         {"prop3", backup.prop3},
                         {"prop4", backup.prop4},
                         {"prop5", backup.prop5},
                         {"prop6", backup.prop6},
                         {"nextLevelBox", backup.nextLevelBox},
                         {"nextStarBox", backup.nextStarBox},
                         {"nextXianshiBox", backup.nextXianshiBox},
                         {"uptime", backup.uptime}});
}

template <class Record>
std::optional<Record> ReadRecord(const CloudSnapshot& node) {
  // A missing or null node is an ordinary absence and returns without a log line; the refusals
  // further down are logged. The object test has to come before the reader, which looks members up
  // by name.
  if (!node.Exists() || node.value->is_null()) return std::nullopt;
  if (!node.value->is_object()) {
    Logger::Error("A malformed record at \"{}\" was skipped: it is no object", node.key);
    return std::nullopt;
  }
  Record record;
  MemberReader read(*node.value);
  Members(read, record);
  if (!read.Fault().empty()) {
    Logger::Error(R"(A malformed record at "{}" was skipped: "{}" has the wrong kind)", node.key, read.Fault());
    return std::nullopt;
  }
  if (!Identified(record)) {
    Logger::Error("A malformed record at \"{}\" was skipped: it has no id", node.key);
    return std::nullopt;
  }
  return record;
}

template <class Record>
std::vector<Record> ReadRecords(const CloudSnapshot& parent) {
  std::vector<Record> records;
  // The child count is an upper bound, since refused children leave the result shorter than the
  // snapshot.
  records.reserve(parent.children.size());
  for (const CloudSnapshot& child : parent.children) {
    if (std::optional<Record> record = ReadRecord<Record>(child)) records.push_back(std::move(*record));
  }
  return records;
}

// The templates are defined in this file, so other files can link only against the types
// instantiated here. A new record type needs its `Members` overload and a line in each of these
// two groups.
template std::optional<User> ReadRecord<User>(const CloudSnapshot&);
template std::optional<Team> ReadRecord<Team>(const CloudSnapshot&);
template std::optional<Message> ReadRecord<Message>(const CloudSnapshot&);
template std::optional<UserOnline> ReadRecord<UserOnline>(const CloudSnapshot&);
template std::optional<FaceBookUser> ReadRecord<FaceBookUser>(const CloudSnapshot&);
template std::vector<User> ReadRecords<User>(const CloudSnapshot&);
template std::vector<Team> ReadRecords<Team>(const CloudSnapshot&);
template std::vector<Message> ReadRecords<Message>(const CloudSnapshot&);
template std::vector<UserOnline> ReadRecords<UserOnline>(const CloudSnapshot&);
template std::vector<FaceBookUser> ReadRecords<FaceBookUser>(const CloudSnapshot&);

std::optional<std::string> ValueText(const CloudSnapshot& node) {
  if (!node.Exists()) return std::nullopt;
  if (node.value->is_string()) return node.value->get<std::string>();
  if (node.value->is_number_integer()) return std::to_string(node.value->get<std::int64_t>());
  return std::nullopt;
}

std::optional<int> ValueCount(const CloudSnapshot& node) {
  const std::optional<std::string> text = ValueText(node);
  // Both length tests protect `stoi`, which throws on an empty text and on a number beyond `int`.
  // Nine digits reach at most 999999999, which fits; "1234567890" gives nothing, even though an
  // `int` could hold it.
  if (!text || text->empty() || text->size() > 9) return std::nullopt;
  // Admits digits alone, so "-5", "+5" and "12a" give nothing, where `stoi` would have read 12
  // from the last. Leading zeros pass: "007" is 7.
  if (!std::ranges::all_of(*text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoi(*text);
}

std::string MonthKey() {
  const DateTime now = DateTime::FromSeconds(Clock::UtcMilliseconds() / 1000);
  // The zero padding gives every month two digits, so March 2026 is 2026_03. Counters are found by
  // this exact text, so a changed format would start them again from nothing.
  return fmt::format("{:04}_{:02}", now.year, now.month);
}

// "zh" gives "Userszh". An empty region gives "Users", the main list itself, which
// `PublishRegionalLevel` takes as having no separate copy to write.
std::string RegionUsersPath(std::string_view region) { return fmt::format("Users{}", region); }

// With a last level of 100, a user level of 41 publishes 42, and 100 publishes 100 instead of 101.
int LevelToPublish() { return std::min(UserData::Instance->GetUserLevel() + 1, UserData::GetMaxLevel()); }

// `std::clamp` needs its lower bound to be no greater than its upper one, so the last level must
// not be negative.
int MemberLevel(const User& member) { return std::clamp(member.level, 0, UserData::GetMaxLevel()); }

// With a last level of 100, members at 40, -5 and 250 count as 40 + 0 + 100 = 140. No members give
// 0.
int TeamScore(const std::vector<User>& members) {
  int score = 0;
  for (const User& member : members) score = SaturatingAdd(score, MemberLevel(member));
  return score;
}

bool HasReservedCharacter(std::string_view text) {
  return std::ranges::any_of(text, [](char c) {
    // Where `char` is signed, the bytes of a non-ASCII UTF-8 letter are negative and would pass as
    // below 0x20, so without the cast a Chinese name would be reported as reserved. A "." is not
    // tested, so "a.b" gives false and callers must look for it themselves.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '#' || c == '$' || c == '[' ||
           c == ']';
  });
}

}  // namespace mirvo
