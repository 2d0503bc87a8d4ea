/*
 * Runs one set of behaviour tests against whichever cloud database the suite's parameter opens.
 * Each parameterised test starts on a new database through `db_`, and the racing tests open more
 * clients of that same database with `NewClient`. Requests are answered through callbacks on the
 * database's worker, so a test hands over an `Answer` or `Heard` callback and blocks on it before
 * it checks a result. The blocking `Set`, `Get` and `KeysOf` helpers fix the order of the steps,
 * while the racing tests send many requests first and wait for them afterwards.
 */
#include "cloud_database_contract.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <set>

#include "engine/core/background_work.h"
#include "engine/core/strings.h"

namespace mirvo {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::int64_t Now() {
  using namespace std::chrono;
  // Wall clock milliseconds, because the result is compared with a time that the database stores.
  // A steady clock has no fixed epoch and could not be compared with it.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(CloudDatabaseKeys, ReservedCharactersAndEmptyKeysAreNotKeys) {
  // Spaces, dashes, underscores, a leading digit and bytes outside ASCII are all allowed in a key.
  for (const std::string_view key : {"uid", "-Nq3_x", "Team 1_Kiwis", "0", "Ünïcode"}) {
    EXPECT_TRUE(CloudDatabase::IsValidKey(key)) << key;
  }
  // A slash would split the key into two path steps, and the empty key would make an empty step.
  // Control characters are refused at both ends of the ASCII range, the tab below the space and
  // 0x7F above the tilde.
  for (const std::string_view key : {"", "a.b", "#", "$x", "[1", "1]", "a/b", "tab\t", "\x7F"}) {
    EXPECT_FALSE(CloudDatabase::IsValidKey(key)) << key;
  }
}

// Nothing is written first, so this value has to be there from the moment the maker opens a
// database. The root is therefore not empty at the start of a test.
TEST_P(CloudDatabaseContract, StartsWithTheTeamFeatureOn) { EXPECT_EQ(Get("TeamState").value, json(true)); }

TEST_P(CloudDatabaseContract, ReadsRecordsAndSubtreesAsWritten) {
  const json ann = {{"uid", "u1"}, {"name", "Ann"}, {"level", 12}, {"helps", 0}};
  ASSERT_EQ(Set("Users/u1", ann), CloudOutcome::Completed);
  ASSERT_EQ(Set("Users/u2", {{"uid", "u2"}, {"level", 3}}), CloudOutcome::Completed);

  // The key of a snapshot is the last step of its path, and a path may go on into a record to read
  // a single member, as `Users/u1/level` does.
  const CloudSnapshot user = Get("Users/u1");
  EXPECT_EQ(user.key, "u1");
  EXPECT_EQ(user.value, ann);
  EXPECT_EQ(Get("Users/u1/level").value, json(12));

  const CloudSnapshot users = Get("Users");
  // This stops the test on a wrong count, because the lines below index the children and would
  // read past the end of a shorter list.
  ASSERT_EQ(users.children.size(), 2);
  EXPECT_EQ(users.children[0].key, "u1");
  EXPECT_EQ(users.children[0].value, ann);
  EXPECT_EQ(users.children[1].key, "u2");

  // One member changes alone; a whole record replaces all of it.
  ASSERT_EQ(Set("Users/u1/level", 13), CloudOutcome::Completed);
  // JSON objects compare by their members and not by the order in which they were written, so the
  // expected text may list them in any order.
  EXPECT_EQ(Get("Users/u1").value, json({{"uid", "u1"}, {"name", "Ann"}, {"level", 13}, {"helps", 0}}));
  ASSERT_EQ(Set("Users/u1", {{"uid", "u1"}}), CloudOutcome::Completed);
  EXPECT_EQ(Get("Users/u1").value, json({{"uid", "u1"}}));

  // A value below a leaf replaces the leaf.
  ASSERT_EQ(Set("TeamBlacklist/t1", "1"), CloudOutcome::Completed);
  ASSERT_EQ(Set("TeamBlacklist/t1/u1", "1"), CloudOutcome::Completed);
  EXPECT_EQ(Get("TeamBlacklist").value, json({{"t1", {{"u1", "1"}}}}));

  // The JSON text of a record is the same write, and one that does not parse faults and changes nothing.
  Answer<CloudOutcome> json;
  db_->SetJson("Team/t1", R"({"teamId":"t1","userNum":1,"isOpen":true})", json.Callback());
  EXPECT_EQ(std::get<0>(json.Wait()), CloudOutcome::Completed);
  Answer<CloudOutcome> broken;
  // The text ends after a comma with its object still open. The record written just before must
  // survive this, which the read below checks.
  db_->SetJson("Team/t1", R"({"teamId":"t1",)", broken.Callback());
  EXPECT_EQ(std::get<0>(broken.Wait()), CloudOutcome::Faulted);
  // The local `json` above hides the type alias of that name for the rest of this test, so the
  // type is spelled out here.
  EXPECT_EQ(Get("Team/t1").value, nlohmann::json({{"teamId", "t1"}, {"userNum", 1}, {"isOpen", true}}));
}

TEST_P(CloudDatabaseContract, MissingAndRemovedNodesDoNotExist) {
  const CloudSnapshot missing = Get("Team/nobody");
  EXPECT_FALSE(missing.Exists());
  // A snapshot of a missing node still carries the key that was asked for, and the read itself
  // completes, since `Get` expects that outcome for a missing node too.
  EXPECT_EQ(missing.key, "nobody");
  EXPECT_THAT(missing.children, IsEmpty());

  ASSERT_EQ(Set("TeamUsers/t1/u1", {{"level", 1}}), CloudOutcome::Completed);
  ASSERT_EQ(Set("TeamUsers/t1/u2", {{"level", 2}}), CloudOutcome::Completed);
  Answer<CloudOutcome> removed;
  db_->Remove("TeamUsers/t1/u1", removed.Callback());
  ASSERT_EQ(std::get<0>(removed.Wait()), CloudOutcome::Completed);
  EXPECT_FALSE(Get("TeamUsers/t1/u1").Exists());
  EXPECT_EQ(Get("TeamUsers/t1").value, json({{"u2", {{"level", 2}}}}));

  // Null removes too, and a node whose last child goes is gone with it.
  ASSERT_EQ(Set("TeamUsers/t1/u2", nullptr), CloudOutcome::Completed);
  // Removal works upwards: without `u2` the node `t1` has no children and goes, and then
  // `TeamUsers` has none and goes as well.
  EXPECT_FALSE(Get("TeamUsers/t1").Exists());
  EXPECT_FALSE(Get("TeamUsers").Exists());
  // So is an object whose members are all null.
  ASSERT_EQ(Set("Team/t2", {{"name", nullptr}}), CloudOutcome::Completed);
  EXPECT_FALSE(Get("Team/t2").Exists());
}

TEST_P(CloudDatabaseContract, OrdersChildrenByAChildValue) {
  // Missing values first, then false, true, numbers, texts; equal values by key.
  ASSERT_EQ(Set("Team", {{"a", {{"score", 5}}},
                         {"b", {{"score", "x"}}},
                         {"c", {{"name", "no score"}}},
                         {"d", {{"score", 2}}},
                         {"e", {{"score", true}}},
                         {"f", {{"score", 2.0}}},
                         {"g", {{"score", false}}},
                         {"h", {{"score", -7.5}}}}),
            CloudOutcome::Completed);
  // `c` has no score, `g` is false, `e` is true, then come -7.5, 2, 2.0, 5 and the text "x". `d`
  // and `f` hold an integer and a floating point number that are equal, so their keys decide, and
  // the way a number is stored must not affect the order.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score"}), ElementsAre("c", "g", "e", "h", "d", "f", "a", "b"));
  // The limit takes from the end of the order, but the answer still runs upwards.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .limitToLast = 3}), ElementsAre("f", "a", "b"));
  // The start is inclusive, and it cuts by the same order across types, so false, true and the
  // missing value fall away along with -7.5.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .startAt = 2}), ElementsAre("d", "f", "a", "b"));
  // The start applies before the limit: `d`, `f`, `a`, `b` remain, and the last two of those are
  // taken.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .startAt = 2, .limitToLast = 2}), ElementsAre("a", "b"));
  // Without a child to order by, the keys themselves give the order.
  EXPECT_THAT(KeysOf("Team", {.limitToLast = 2}), ElementsAre("g", "h"));
  // No number reaches 100, but texts come after numbers, so the text "x" is still past the start.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .startAt = 100}), ElementsAre("b"));
  // Those without the value come in only when too few have it.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .limitToLast = 7}),
              ElementsAre("g", "e", "h", "d", "f", "a", "b"));
  // A limit above the number of children is no error; it takes the eight that there are.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .limitToLast = 9}),
              ElementsAre("c", "g", "e", "h", "d", "f", "a", "b"));
  // When the order is by key, the start is compared with the keys and not with anything in the
  // records.
  EXPECT_THAT(KeysOf("Team", {.startAt = "f"}), ElementsAre("f", "g", "h"));
  EXPECT_THAT(KeysOf("Team", {.startAt = "b", .limitToLast = 2}), ElementsAre("g", "h"));

  // A child that is removed, or loses its last member, is no longer among them.
  ASSERT_EQ(Set("Team/h", nullptr), CloudOutcome::Completed);
  // The score was the one member of `g`, so this removes `g` altogether. It must disappear from
  // the order by key as well as from the order by score.
  ASSERT_EQ(Set("Team/g/score", nullptr), CloudOutcome::Completed);
  EXPECT_THAT(KeysOf("Team", {.limitToLast = 2}), ElementsAre("e", "f"));
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .limitToLast = 2}), ElementsAre("a", "b"));
  // Starting at false leaves out `c`, which has no score. `e`, `d`, `f`, `a`, `b` remain, and the
  // limit keeps the last three.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .startAt = false, .limitToLast = 3}),
              ElementsAre("f", "a", "b"));
  // The score changes from a text to a number, so `b` has to move from the end to a place before
  // 2. An order that is kept up to date on writes must drop the old entry as well as add the new
  // one.
  ASSERT_EQ(Set("Team/b/score", -100), CloudOutcome::Completed);
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .limitToLast = 4}), ElementsAre("b", "d", "f", "a"));
  // A member that holds other nodes orders after every value, until it holds one itself.
  ASSERT_EQ(Set("Team/z/score", {{"best", 1}}), CloudOutcome::Completed);
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .limitToLast = 2}), ElementsAre("a", "z"));
  // An object as the start lies above numbers and texts alike, so what is left is the child whose
  // score holds other nodes.
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .startAt = json::object()}), ElementsAre("z"));
  // The write replaces the object with a plain 3, and `z` moves back among the numbers, between
  // 2.0 and 5.
  ASSERT_EQ(Set("Team/z/score", 3), CloudOutcome::Completed);
  EXPECT_THAT(KeysOf("Team", {.orderByChild = "score", .limitToLast = 2}), ElementsAre("z", "a"));

  // Texts in the order of their characters: a name that sorts before the text is not found, even though it holds it.
  ASSERT_EQ(Set("Names", {{"1", {{"name", "Alpha Kiwi"}}},
                          {"2", {{"name", "Kiwi"}}},
                          {"3", {{"name", "Kite"}}},
                          {"4", {{"name", "Zed"}}},
                          {"5", {{"name", "kiwi"}}},
                          {"6", {{"name", "Ki"}}}}),
            CloudOutcome::Completed);
  // Capitals sort before small letters, so "Zed" comes before "kiwi", and "Ki" comes before the
  // longer texts that begin with it. There is no upper bound, which is why "Zed" is answered too.
  EXPECT_THAT(KeysOf("Names", {.orderByChild = "name", .startAt = "Ki"}), ElementsAre("6", "3", "2", "4", "5"));

  // The node that a query answers holds only what it took.
  Answer<CloudOutcome, CloudSnapshot> answer;
  db_->Query("Team", {.orderByChild = "score", .limitToLast = 1}, answer.Callback());
  const auto [outcome, snapshot] = answer.Wait();
  EXPECT_EQ(snapshot.value, json({{"a", {{"score", 5}}}}));
  // A query on a node that does not exist completes with no children; it does not fault.
  EXPECT_THAT(KeysOf("Nothing", {.orderByChild = "score", .limitToLast = 1}), IsEmpty());
}

TEST_P(CloudDatabaseContract, PushKeysAreUniqueAndSortInCreationOrder) {
  std::vector<std::string> keys;
  keys.reserve(300);
  // Keys are made faster than a millisecond clock ticks, so the time alone cannot keep them apart
  // or in order. The sort check would accept equal keys; the count of 600 further down is what
  // proves them unique.
  for (int key = 0; key < 300; ++key) keys.push_back(db_->PushKey());
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // Another client's keys of the same moment sort in any order, but are others.
  const auto other = NewClient();
  std::set<std::string> unique(keys.begin(), keys.end());
  for (int key = 0; key < 300; ++key) unique.insert(other->PushKey());
  EXPECT_EQ(unique.size(), 600);
  for (const std::string& key : unique) EXPECT_TRUE(CloudDatabase::IsValidKey(key)) << key;

  // So the last children by key are the newest.
  for (std::size_t key = 0; key < 10; ++key)
    ASSERT_EQ(Set("Team/" + keys[key * 30], int(key)), CloudOutcome::Completed);
  // The keys written are those at 0, 30 and so on up to 270, so the last two by key are the ones
  // made last.
  EXPECT_THAT(KeysOf("Team", {.limitToLast = 2}), ElementsAre(keys[240], keys[270]));
}

TEST_P(CloudDatabaseContract, PlaceholdersBecomeTheServerTime) {
  const std::int64_t before = Now();
  ASSERT_EQ(Set("TeamOnlineUsers/t1/u1", {{"userId", "u1"}, {"timestamp", CloudDatabase::ServerTimestamp()}}),
            CloudOutcome::Completed);
  Answer<CloudOutcome> text;
  // The placeholder's own key contains a dot, which is refused in ordinary keys, so it has to be
  // recognised before the keys of a value are checked. It must work in JSON text just as it does
  // in a value.
  db_->SetJson("Messages/t1/m1", R"({"messageid":"m1","timestamp":{".sv":"timestamp"}})", text.Callback());
  ASSERT_EQ(std::get<0>(text.Wait()), CloudOutcome::Completed);
  const std::int64_t after = Now();

  for (const char* path : {"TeamOnlineUsers/t1/u1/timestamp", "Messages/t1/m1/timestamp"}) {
    const CloudSnapshot time = Get(path);
    ASSERT_TRUE(time.Exists() && time.value->is_number_integer()) << path;
    // The second of slack on either side allows for a database whose clock differs a little from
    // the test's. The bounds themselves were taken before the first write and after the last
    // answer.
    EXPECT_GE(time.value->get<std::int64_t>(), before - 1000) << path;
    EXPECT_LE(time.value->get<std::int64_t>(), after + 1000) << path;
  }
}

TEST_P(CloudDatabaseContract, PathsAndValuesWithReservedKeysFault) {
  // An empty step faults wherever it stands, at the start, in the middle or at the end. The four
  // kinds of request must agree on this, so each path goes through a write, a read, a query and a
  // transaction.
  for (const std::string path :
       {"Users/a.b", "Users/#1", "Users/$", "Team/[x]", "Users//u1", "Users/u1/", "/Users", "Users/\n"}) {
    EXPECT_EQ(Set(path, 1), CloudOutcome::Faulted) << path;
    Answer<CloudOutcome, CloudSnapshot> read;
    db_->Get(path, read.Callback());
    EXPECT_EQ(std::get<0>(read.Wait()), CloudOutcome::Faulted) << path;
    Answer<CloudOutcome, CloudSnapshot> query;
    db_->Query(path, {.limitToLast = 1}, query.Callback());
    EXPECT_EQ(std::get<0>(query.Wait()), CloudOutcome::Faulted) << path;
    Answer<CloudOutcome, bool, CloudSnapshot> transaction;
    // The change answers a plain 1, which would be a valid write, so the path is what makes this
    // fault.
    db_->Transaction(
        path, [](const auto&) { return json(1); }, transaction.Callback());
    EXPECT_EQ(std::get<0>(transaction.Wait()), CloudOutcome::Faulted) << path;
  }
  EXPECT_EQ(Set("Users/u1", {{"name", "Ann"}, {"a.b", 1}}), CloudOutcome::Faulted);
  // One bad key refuses the record as a whole, so the valid `name` beside it is not written
  // either. This also shows that none of the bad paths above left a node behind.
  EXPECT_FALSE(Get("Users").Exists());
}

/// Adds `id` to a "#"-joined list of at most five, as a player who helps joins a help request.
CloudChange JoinHelpers(const std::string& id) {
  // The id is captured by value because the change runs after `JoinHelpers` has returned. The
  // closure keeps nothing else, so its answer depends on the value it is given and not on how
  // often it runs.
  return [id](const std::optional<json>& current) -> std::optional<json> {
    // A missing node, or one that holds something other than a text, counts as an empty list.
    const std::string list = current && current->is_string() ? current->get<std::string>() : "";
    // The views point into `list`, which therefore has to live as long as `ids`. The empty list is
    // handled apart so that it has no entries when they are counted.
    const std::vector<std::string_view> ids = list.empty() ? std::vector<std::string_view>{} : Split(list, '#');
    // Answering nothing leaves the node alone. That happens when the list is full and when the id
    // is already in it, so a repeated join cannot add a player twice.
    if (ids.size() >= 5 || std::ranges::find(ids, id) != ids.end()) return std::nullopt;
    return list.empty() ? id : list + "#" + id;
  };
}

TEST_P(CloudDatabaseContract, RacingTransactionsLoseNoChange) {
  std::vector<std::unique_ptr<CloudDatabase>> clients;
  clients.reserve(8);
  for (int client = 0; client < 8; ++client) clients.push_back(NewClient());

  // Each element is built separately and so has its own promise. A promise can be set only once,
  // so no two requests may share an `Answer`.
  std::vector<Answer<CloudOutcome, bool, CloudSnapshot>> joins(clients.size());
  std::vector<Answer<CloudOutcome, bool, CloudSnapshot>> counts(clients.size() * 10);
  for (std::size_t client = 0; client < clients.size(); ++client) {
    clients[client]->Transaction("Messages/t1/m1/helpUser", JoinHelpers("u" + std::to_string(client)),
                                 joins[client].Callback());
    for (int add = 0; add < 10; ++add) {
      // Each step reads the count and writes one more, with 1 for a missing node. If two clients
      // both read 7 and both wrote 8, one step would be lost and the total below would fall short.
      clients[client]->Transaction(
          "TeamHelpCount/2026_12/t1",
          [](const std::optional<json>& count) { return json(count ? count->get<int>() + 1 : 1); },
          counts[client * 10 + add].Callback());
    }
  }

  int committed = 0;
  for (auto& join : joins) {
    const auto [outcome, joined, stands] = join.Wait();
    EXPECT_EQ(outcome, CloudOutcome::Completed);
    committed += joined;
    // A refused join is answered as well, with the full list that it found, so there is a value
    // whether or not it committed.
    ASSERT_TRUE(stands.Exists());
  }
  for (auto& count : counts) EXPECT_TRUE(std::get<1>(count.Wait()));

  // Eight different ids try for five places. Which five get in depends on the race, so the checks
  // look at the number of names and that they differ, not at who they are.
  EXPECT_EQ(committed, 5);
  const std::string list = Get("Messages/t1/m1/helpUser").value->get<std::string>();
  const std::vector<std::string_view> helpers = Split(list, '#');
  EXPECT_EQ(helpers.size(), 5);
  EXPECT_EQ(std::set<std::string_view>(helpers.begin(), helpers.end()).size(), 5);
  // Eight clients with ten steps each.
  EXPECT_EQ(Get("TeamHelpCount/2026_12/t1").value, json(80));
}

TEST_P(CloudDatabaseContract, ATransactionOnANodeLosesNoWriteBelowItAndHoldsItsLimit) {
  // A team of 45 whose members' levels change while eight players try for the last five places.
  json members = json::object();
  for (int member = 0; member < 45; ++member) members["m" + std::to_string(member)] = {{"level", 1}};
  ASSERT_EQ(Set("TeamUsers/t1", members), CloudOutcome::Completed);
  std::vector<std::unique_ptr<CloudDatabase>> clients;
  clients.reserve(8);
  for (int client = 0; client < 8; ++client) clients.push_back(NewClient());

  std::vector<Answer<CloudOutcome, bool, CloudSnapshot>> joins(clients.size());
  std::vector<Answer<CloudOutcome>> levels(clients.size());
  for (std::size_t client = 0; client < clients.size(); ++client) {
    const std::string uid = "j" + std::to_string(client);
    // The change answers the whole member list, including levels it did not mean to touch. If a
    // level were written between its read and its write, the old level 1 would come back, so the
    // database has to notice writes below the node and not just on it.
    clients[client]->Transaction(
        "TeamUsers/t1",
        [uid](const std::optional<json>& list) -> std::optional<json> {
          json joined = list.value_or(json::object());
          // 45 members and five joins make 50, so the sixth join to take effect sees a full team
          // and answers nothing.
          if (joined.size() >= 50) return std::nullopt;
          joined[uid] = {{"level", 2}};
          return joined;
        },
        joins[client].Callback());
    clients[client]->Set("TeamUsers/t1/m" + std::to_string(client) + "/level", 100 + static_cast<int>(client),
                         levels[client].Callback());
  }
  int admitted = 0;
  for (auto& join : joins) {
    const auto [outcome, committed, stands] = join.Wait();
    EXPECT_EQ(outcome, CloudOutcome::Completed);
    admitted += committed;
  }
  for (auto& level : levels) EXPECT_EQ(std::get<0>(level.Wait()), CloudOutcome::Completed);
  EXPECT_EQ(admitted, 5);
  const CloudSnapshot team = Get("TeamUsers/t1");
  EXPECT_EQ(team.children.size(), 50u);
  for (int client = 0; client < 8; ++client) {
    // A level of 1 here would mean that a join had written an old copy of the list over the new
    // level.
    EXPECT_EQ((*team.value)["m" + std::to_string(client)]["level"], json(100 + client)) << client;
  }
}

TEST_P(CloudDatabaseContract, AConditionalChangeRacingAPlainWriteEndsAsOneOrderOfTheTwo) {
  // A kick that clears the team only while the record names it, a move to another team, and a new level, all at once:
  // in either order the player ends in the new team, at the new level.
  std::unique_ptr<CloudDatabase> mover = NewClient();
  std::unique_ptr<CloudDatabase> login = NewClient();
  // Each round uses a record of its own and repeats the race, which gives the three requests more
  // chances to interleave differently.
  for (int round = 0; round < 10; ++round) {
    const std::string path = "Users/u" + std::to_string(round);
    ASSERT_EQ(Set(path, {{"teamID", "t1"}, {"level", 1}, {"name", "Ann"}}), CloudOutcome::Completed);
    Answer<CloudOutcome, bool, CloudSnapshot> kick;
    Answer<CloudOutcome> moved;
    Answer<CloudOutcome> level;
    // If the kick comes first, it clears the team and the move then writes `t2`. If the move comes
    // first, the kick sees `t2` and answers nothing. Either way it completes, so whether it
    // committed is not checked.
    db_->Transaction(
        path,
        [](const std::optional<json>& record) -> std::optional<json> {
          if (!record || record->value("teamID", "") != "t1") return std::nullopt;
          // The copy carries the level too, so a kick that wrote an old copy over the login's
          // write would put the level back to 1.
          json left = *record;
          left["teamID"] = "";
          return left;
        },
        kick.Callback());
    mover->Set(path + "/teamID", "t2", moved.Callback());
    login->Set(path + "/level", 9, level.Callback());
    EXPECT_EQ(std::get<0>(kick.Wait()), CloudOutcome::Completed);
    EXPECT_EQ(std::get<0>(moved.Wait()), CloudOutcome::Completed);
    EXPECT_EQ(std::get<0>(level.Wait()), CloudOutcome::Completed);
    EXPECT_EQ(Get(path).value, json({{"teamID", "t2"}, {"level", 9}, {"name", "Ann"}})) << round;
  }
}

TEST_P(CloudDatabaseContract, TransactionThatAnswersNothingLeavesTheNode) {
  ASSERT_EQ(Set("Messages/t1/m1/helpUser", "u1#u2#u3#u4#u5"), CloudOutcome::Completed);
  Answer<CloudOutcome, bool, CloudSnapshot> done;
  // The list already has five names, so the change answers nothing. The request still completes,
  // and its answer carries the value that stands.
  db_->Transaction("Messages/t1/m1/helpUser", JoinHelpers("u6"), done.Callback());
  const auto [outcome, committed, stands] = done.Wait();
  EXPECT_EQ(outcome, CloudOutcome::Completed);
  EXPECT_FALSE(committed);
  EXPECT_EQ(stands.value, json("u1#u2#u3#u4#u5"));

  // A change that throws faults, and writes nothing.
  Answer<CloudOutcome, bool, CloudSnapshot> thrown;
  // The exception is thrown inside the database's own call of the change, so it has to be caught
  // there and turned into an outcome. The read afterwards shows that the client still answers.
  db_->Transaction(
      "Messages/t1/m1/helpUser", [](const auto&) -> std::optional<json> { throw std::runtime_error("bad record"); },
      thrown.Callback());
  EXPECT_EQ(std::get<0>(thrown.Wait()), CloudOutcome::Faulted);
  EXPECT_EQ(Get("Messages/t1/m1/helpUser").value, json("u1#u2#u3#u4#u5"));
}

TEST_P(CloudDatabaseContract, ATransactionThatAnswersNullRemovesTheNodeAndTheParentItLeavesEmpty) {
  ASSERT_EQ(Set("TeamUsers/t1", {{"u1", {{"level", 3}}}, {"u2", {{"level", 4}}}}), CloudOutcome::Completed);
  const CloudChange remove = [](const std::optional<json>& row) -> std::optional<json> {
    if (!row) return std::nullopt;
    // A JSON null is a write that removes the node, and it counts as committed. An empty optional,
    // as in the line above, means that nothing is written.
    return json(nullptr);
  };
  for (const char* uid : {"u1", "u2"}) {
    Answer<CloudOutcome, bool, CloudSnapshot> done;
    db_->Transaction(std::string("TeamUsers/t1/") + uid, remove, done.Callback());
    const auto [outcome, committed, stands] = done.Wait();
    EXPECT_EQ(outcome, CloudOutcome::Completed) << uid;
    EXPECT_TRUE(committed) << uid;
    EXPECT_FALSE(stands.Exists()) << uid;
  }
  // Removing `u2` took the last child, so the team's node went with it.
  EXPECT_FALSE(Get("TeamUsers/t1").Exists());

  // Nothing to remove: no change.
  Answer<CloudOutcome, bool, CloudSnapshot> again;
  db_->Transaction("TeamUsers/t1/u1", remove, again.Callback());
  const auto [outcome, committed, stands] = again.Wait();
  EXPECT_EQ(outcome, CloudOutcome::Completed);
  EXPECT_FALSE(committed);
}

/// Runs a transaction over several nodes and waits for it; answers how it ended and whether it committed.
std::pair<CloudOutcome, bool> TransactionOver(CloudDatabase& db, std::vector<std::string> paths, CloudChanges change) {
  Answer<CloudOutcome, bool> done;
  // This form of transaction answers no snapshot, so a test reads the nodes afterwards to see what
  // stands.
  db.TransactionOver(std::move(paths), std::move(change), done.Callback());
  const auto [outcome, committed] = done.Wait();
  return {outcome, committed};
}

TEST_P(CloudDatabaseContract, ATransactionOverSeveralNodesWritesAllThatItAnswersOrNothing) {
  ASSERT_EQ(Set("Users/u1", {{"teamID", ""}, {"level", 7}}), CloudOutcome::Completed);
  ASSERT_EQ(Set("TeamUsers/t1/u2", {{"level", 3}}), CloudOutcome::Completed);
  ASSERT_EQ(Set("TeamUsers/t2/u1", {{"level", 1}}), CloudOutcome::Completed);
  // The nodes cover the different cases: a whole record, a list with other rows in it, a single
  // row, and a node that does not exist yet.
  const std::vector<std::string> nodes{"Users/u1", "TeamUsers/t1", "TeamUsers/t2/u1", "Team/t1"};

  // The change sees each node as it stands, a missing one as nothing, and its writes land in their order: a removal,
  // a node made below one that it read, a member of another, and the server's time.
  CloudNodes seen;
  const auto [outcome, committed] = TransactionOver(*db_, nodes, [&seen](const CloudNodes& current) {
    // The copy is made on the database's side of the call. Reading it below is in order because
    // `TransactionOver` returns only after the answer has come.
    seen = current;
    return CloudWrites{{"TeamUsers/t2/u1", nullptr},
                       {"TeamUsers/t1/u1", {{"level", 7}}},
                       {"Users/u1/teamID", "t1"},
                       {"Team/t1", {{"name", "Apples"}, {"made", CloudDatabase::ServerTimestamp()}}}};
  });
  EXPECT_EQ(outcome, CloudOutcome::Completed);
  EXPECT_TRUE(committed);
  // The missing node is counted too: it has an entry that holds no value, so a change can look up
  // each path that it named.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen["Users/u1"], json({{"teamID", ""}, {"level", 7}}));
  EXPECT_EQ(seen["TeamUsers/t1"], json({{"u2", {{"level", 3}}}}));
  EXPECT_EQ(seen["TeamUsers/t2/u1"], json({{"level", 1}}));
  EXPECT_FALSE(seen["Team/t1"]);
  EXPECT_FALSE(Get("TeamUsers/t2").Exists());
  // The row for `u1` was written below the node that was read, so `u2` stays beside it.
  EXPECT_EQ(Get("TeamUsers/t1").value, json({{"u1", {{"level", 7}}}, {"u2", {{"level", 3}}}}));
  EXPECT_EQ(Get("Users/u1").value, json({{"teamID", "t1"}, {"level", 7}}));
  const json team = *Get("Team/t1").value;
  EXPECT_EQ(team["name"], "Apples");
  EXPECT_TRUE(team["made"].is_number());

  // Nothing answered, a write outside the nodes, a change that throws: each writes none of it.
  const json before = *Get("").value;
  const std::pair<CloudOutcome, bool> refused{CloudOutcome::Completed, false};
  const std::pair<CloudOutcome, bool> faulted{CloudOutcome::Faulted, false};
  EXPECT_EQ(TransactionOver(*db_, nodes, [](const CloudNodes&) { return std::optional<CloudWrites>(); }), refused);
  EXPECT_EQ(TransactionOver(*db_, nodes,
                            [](const CloudNodes&) {
                              // The first write alone would be allowed, and it would change `t1`
                              // to an empty text. It must be dropped because the second one lies
                              // outside the named nodes.
                              return CloudWrites{{"Users/u1/teamID", ""}, {"TeamBlacklist/t1/u1", "1"}};
                            }),
            faulted);
  EXPECT_EQ(TransactionOver(*db_, nodes,
                            [](const CloudNodes&) -> std::optional<CloudWrites> {
                              throw std::runtime_error("a record that can't be read");
                            }),
            faulted);
  // The change has no writes to offer, so the fault comes from the reserved character in the
  // second path. One bad path refuses the whole transaction.
  EXPECT_EQ(TransactionOver(*db_, {"Users/u1", "Team/a.b"}, [](const CloudNodes&) { return CloudWrites{}; }), faulted);
  EXPECT_EQ(Get("").value, before);
}

TEST_P(CloudDatabaseContract, TransactionsOverSeveralNodesFromManyClientsAtOnceEndAsOneOrderOfThem) {
  // Eight clients move the player into one of two teams while the record names none, and move gold from one node to
  // another ten times each: one move gets through, whole, and no gold is lost or made.
  ASSERT_EQ(Set("Users/u1", {{"teamID", ""}}), CloudOutcome::Completed);
  ASSERT_EQ(Set("Purse/a", 80), CloudOutcome::Completed);
  std::vector<std::unique_ptr<CloudDatabase>> clients;
  clients.reserve(8);
  for (int client = 0; client < 8; ++client) clients.push_back(NewClient());

  std::vector<Answer<CloudOutcome, bool>> joins(clients.size());
  std::vector<Answer<CloudOutcome, bool>> moves(clients.size() * 10);
  for (std::size_t client = 0; client < clients.size(); ++client) {
    const std::string team = client % 2 == 0 ? "t1" : "t2";
    clients[client]->TransactionOver(
        {"Users/u1", "TeamUsers/t1", "TeamUsers/t2"},
        [team](const CloudNodes& nodes) -> std::optional<CloudWrites> {
          // The arrow needs the record to exist, which the write at the top of the test ensures. A
          // record without the member reads as "?", so it is not mistaken for one with an empty
          // team.
          if (nodes.at("Users/u1")->value("teamID", "?") != "") return std::nullopt;
          return CloudWrites{{"TeamUsers/" + team + "/u1", {{"level", 1}}}, {"Users/u1/teamID", team}};
        },
        joins[client].Callback());
    for (int move = 0; move < 10; ++move) {
      clients[client]->TransactionOver(
          {"Purse/a", "Purse/b"},
          [](const CloudNodes& nodes) {
            // `Purse/b` does not exist before the first move and counts as 0.
            const int a = nodes.at("Purse/a").value_or(json(0)).get<int>();
            const int b = nodes.at("Purse/b").value_or(json(0)).get<int>();
            return CloudWrites{{"Purse/a", a - 1}, {"Purse/b", b + 1}};
          },
          moves[client * 10 + move].Callback());
    }
  }

  int joined = 0;
  for (auto& join : joins) {
    const auto [outcome, committed] = join.Wait();
    EXPECT_EQ(outcome, CloudOutcome::Completed);
    joined += committed;
  }
  // This change answers writes whatever it reads, so each of the 80 moves has to commit in the
  // end, however often it meets another client's.
  for (auto& move : moves) EXPECT_EQ(move.Wait(), std::make_tuple(CloudOutcome::Completed, true));
  EXPECT_EQ(joined, 1);
  const std::string team = Get("Users/u1/teamID").value->get<std::string>();
  EXPECT_TRUE(Get("TeamUsers/" + team + "/u1").Exists()) << team;
  // Even clients try for `t1` and odd ones for `t2`. A losing move must not leave its row in the
  // other team, which would happen if its two writes did not land together.
  EXPECT_FALSE(Get(std::string("TeamUsers/") + (team == "t1" ? "t2" : "t1")).Exists()) << team;
  // 80 moves of one take `a` from 80 to 0 and bring `b` to 80. The 0 is a value like any other and
  // stays stored, unlike null.
  EXPECT_EQ(Get("Purse").value, json({{"a", 0}, {"b", 80}}));
}

TEST_P(CloudDatabaseContract, ListenersHearEveryClientsChanges) {
  ASSERT_EQ(Set("Messages/t1/m1", {{"text", "one"}}), CloudOutcome::Completed);
  ASSERT_EQ(Set("Messages/t2/m9", {{"text", "elsewhere"}}), CloudOutcome::Completed);
  Heard heard;
  // The child that is already there is reported as added, so a listener needs no separate read to
  // begin with.
  const std::int64_t listener = db_->ListenToChildren("Messages/t1", {.limitToLast = 2}, heard.Callback());
  EXPECT_THAT(heard.WaitFor(1), ElementsAre(R"(Added m1 {"text":"one"})"));

  const auto other = NewClient();
  ASSERT_EQ(Set(*other, "Messages/t1/m2", {{"text", "two"}}), CloudOutcome::Completed);
  // Each write waits for its event before the next is sent, so the last line heard can only belong
  // to this write.
  ASSERT_EQ(heard.WaitFor(2).back(), R"(Added m2 {"text":"two"})");
  ASSERT_EQ(Set(*other, "Messages/t1/m1/receiveCount", 1), CloudOutcome::Completed);
  // The event carries the whole child and not just the member that changed. The text lists members
  // by name, so `receiveCount` comes before `text`.
  ASSERT_EQ(heard.WaitFor(3).back(), R"(Changed m1 {"receiveCount":1,"text":"one"})");
  // No event is awaited here. If one came by mistake, it would take the fourth place, and the
  // check of lines four and five below would fail.
  ASSERT_EQ(Set(*other, "Messages/t2/m9/text", "still elsewhere"), CloudOutcome::Completed);
  // A third message pushes the oldest out of the last two, and its removal lets it back in.
  ASSERT_EQ(Set(*other, "Messages/t1/m3", {{"text", "three"}}), CloudOutcome::Completed);
  // One write gives two events, with the removal first, so the listener does not hold more
  // children than its limit. The removed child comes with its last value.
  EXPECT_THAT(heard.WaitFor(5, /*from=*/3),
              ElementsAre(R"(Removed m1 {"receiveCount":1,"text":"one"})", R"(Added m3 {"text":"three"})"));
  ASSERT_EQ(Set(*other, "Messages/t1/m3", nullptr), CloudOutcome::Completed);
  EXPECT_THAT(heard.WaitFor(7, /*from=*/5),
              ElementsAre(R"(Removed m3 {"text":"three"})", R"(Added m1 {"receiveCount":1,"text":"one"})"));

  db_->StopListening(listener);
  ASSERT_EQ(Set(*other, "Messages/t1/m4", {{"text", "four"}}), CloudOutcome::Completed);
  // A second listener hears of the new message; the stopped one has heard nothing since.
  Heard later;
  const std::int64_t second = db_->ListenToChildren("Messages/t1", {.limitToLast = 1}, later.Callback());
  EXPECT_THAT(later.WaitFor(1), ElementsAre(R"(Added m4 {"text":"four"})"));
  // Seven lines are already there, so this returns at once, and a larger number would mean that
  // the stopped listener had heard of `m4`.
  EXPECT_EQ(heard.WaitFor(7).size(), 7);
  // The callback holds a plain pointer to `later`, so the listener is stopped before that object
  // goes out of scope.
  db_->StopListening(second);
}

TEST_P(CloudDatabaseContract, AnswersComeInTheOrderOfTheRequests) {
  std::mutex mutex;
  std::vector<std::string> answers;
  // The callbacks run on the database's worker while the test goes on sending, so the list needs
  // the lock.
  const auto note = [&](std::string line) {
    const std::scoped_lock lock(mutex);
    answers.push_back(std::move(line));
  };
  std::vector<std::string> expected;
  for (int request = 0; request < 40; ++request) {
    // The request number is copied because the loop has moved on by the time the answer comes. The
    // rest is held by reference, and the wait below keeps it alive long enough.
    db_->Set("Team/t1/score", request, [&, request](CloudOutcome) { note("set " + std::to_string(request)); });
    // Each read must see the write sent just before it and none of the later ones, so read 7
    // answers 7 although writes 8 and up may already be queued.
    db_->Get("Team/t1/score", [&](CloudOutcome, CloudSnapshot score) { note("read " + score.value->dump()); });
    expected.push_back("set " + std::to_string(request));
    expected.push_back("read " + std::to_string(request));
  }
  // The last request's answer comes after all the others.
  Answer<CloudOutcome, CloudSnapshot> last;
  db_->Get("Team", last.Callback());
  last.Wait();
  const std::scoped_lock lock(mutex);
  EXPECT_EQ(answers, expected);
}

TEST_P(CloudDatabaseContract, NothingIsAnsweredOnceTheClientIsGone) {
  // Both flags outlive the client and are atomic because its worker may read them while this
  // thread writes.
  std::atomic<bool> gone = false;
  std::atomic<int> late = 0;
  auto client = NewClient();
  // None of these is waited for, so the client is likely to go while requests are still queued.
  for (int request = 0; request < 200; ++request) {
    client->Set("Team/t" + std::to_string(request), {{"score", request}}, [&](CloudOutcome) {
      if (gone) ++late;
    });
  }
  Heard heard;
  client->ListenToChildren("Team", {}, heard.Callback());
  client.reset();
  // The flag is set only after the destructor has returned. Answers that arrive while it runs are
  // allowed; one that comes later is counted.
  gone = true;
  // The requests it dropped no longer keep anyone waiting.
  EXPECT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
  // `db_` is a separate client of the same database and must go on working after the other one has
  // gone.
  ASSERT_EQ(Set("Team/t0", {{"score", 1}}), CloudOutcome::Completed);
  EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace mirvo
