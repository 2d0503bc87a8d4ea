#include "services/cloud_postgres.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <thread>

#include "cloud_database_contract.h"
#include "engine/core/logger.h"
#include "engine/core/time.h"
#include "scratch_postgres.h"

namespace mirvo {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

CloudSnapshot GetNow(CloudDatabase& db, const std::string& path, CloudQuery query = {}) {
  Answer<CloudOutcome, CloudSnapshot> answer;
  db.Query(path, std::move(query), answer.Callback());
  auto [outcome, snapshot] = answer.Wait();
  EXPECT_EQ(outcome, CloudOutcome::Completed) << path;
  return snapshot;
}

CloudOutcome SetNow(CloudDatabase& db, const std::string& path, json value) {
  Answer<CloudOutcome> answer;
  db.Set(path, std::move(value), answer.Callback());
  return std::get<0>(answer.Wait());
}

std::vector<std::string> KeysOf(const CloudSnapshot& snapshot) {
  std::vector<std::string> keys;
  for (const CloudSnapshot& child : snapshot.children) keys.push_back(child.key);
  return keys;
}

/// Each test gets a database of its own on the test server, which is dropped at the end.
class CloudPostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TestPostgresServer().empty()) GTEST_SKIP() << "MIRVO_TEST_POSTGRES_URL names no PostgreSQL server to test on";
    database_.emplace(TestPostgresServer());
    url_ = database_->Url();
  }

  void DropConnections() { database_->DropConnections(); }

  std::unique_ptr<CloudDatabase> Client() { return MakePostgres(url_); }

  std::optional<ScratchPostgres> database_;
  std::string url_;
};

TEST_F(CloudPostgresTest, StartsWithTheTeamSwitchOnAndKeepsTheTree) {
  const auto db = Client();
  Answer<bool> available;
  db->CheckDependencies(available.Callback());
  ASSERT_TRUE(std::get<0>(available.Wait()));
  EXPECT_EQ(GetNow(*db, "TeamState").value, json(true));

  const json user = {{"uid", "u1"}, {"name", "Ann"}, {"level", 7}, {"badge", "badge_0"}, {"stats", {{"wins", 2}}}};
  ASSERT_EQ(SetNow(*db, "Users/u1", user), CloudOutcome::Completed);
  EXPECT_EQ(GetNow(*db, "Users/u1").value, user);
  EXPECT_EQ(GetNow(*db, "Users/u1/stats/wins").value, json(2));
  EXPECT_THAT(KeysOf(GetNow(*db, "Users/u1")), ElementsAre("badge", "level", "name", "stats", "uid"));

  // One child, then a node below a leaf, which replaces the leaf.
  ASSERT_EQ(SetNow(*db, "Users/u1/level", 8), CloudOutcome::Completed);
  ASSERT_EQ(SetNow(*db, "Users/u1/name/first", "Ann"), CloudOutcome::Completed);
  EXPECT_EQ(
      GetNow(*db, "Users/u1").value,
      json(
          {{"uid", "u1"}, {"name", {{"first", "Ann"}}}, {"level", 8}, {"badge", "badge_0"}, {"stats", {{"wins", 2}}}}));

  // A value above a node replaces all below it; removing the last child removes the parent.
  ASSERT_EQ(SetNow(*db, "Users/u1/stats", "none"), CloudOutcome::Completed);
  EXPECT_FALSE(GetNow(*db, "Users/u1/stats/wins").Exists());
  Answer<CloudOutcome> removed;
  db->Remove("Users/u1", removed.Callback());
  ASSERT_EQ(std::get<0>(removed.Wait()), CloudOutcome::Completed);
  EXPECT_FALSE(GetNow(*db, "Users").Exists());
  EXPECT_EQ(GetNow(*db, "TeamState").value, json(true));

  // Texts are kept as they are, also those that look like SQL.
  const std::string tricky = "Robert'); DROP TABLE cloud_tree; -- \"%_\\";
  ASSERT_EQ(SetNow(*db, "Team/x%_y", {{"name", tricky}}), CloudOutcome::Completed);
  EXPECT_EQ(GetNow(*db, "Team/x%_y/name").value, json(tricky));
  EXPECT_FALSE(GetNow(*db, "Team/x").Exists());
}

TEST_F(CloudPostgresTest, FaultsOnReservedKeysAndTextsThatAreNotJson) {
  const auto db = Client();
  for (const char* path : {"Users/a.b", "Users//b", "Users/a#", "Users/$", "Users/[0]"}) {
    EXPECT_EQ(SetNow(*db, path, 1), CloudOutcome::Faulted) << path;
  }
  EXPECT_EQ(SetNow(*db, "Users/a", {{"bad/key", 1}}), CloudOutcome::Faulted);
  Answer<CloudOutcome> bad;
  db->SetJson("Users/a", "{\"name\":", bad.Callback());
  EXPECT_EQ(std::get<0>(bad.Wait()), CloudOutcome::Faulted);
  Answer<CloudOutcome> good;
  db->SetJson("Users/a", R"({"name":"Bo"})", good.Callback());
  EXPECT_EQ(std::get<0>(good.Wait()), CloudOutcome::Completed);
  EXPECT_EQ(GetNow(*db, "Users").value, json({{"a", {{"name", "Bo"}}}}));
}

TEST_F(CloudPostgresTest, WritesTheServersTimeInPlaceOfThePlaceholder) {
  const auto db = Client();
  const std::int64_t before = Clock::UtcMilliseconds();
  ASSERT_EQ(SetNow(*db, "TeamOnlineUsers/t/u", {{"userId", "u"}, {"timestamp", CloudDatabase::ServerTimestamp()}}),
            CloudOutcome::Completed);
  const std::int64_t after = Clock::UtcMilliseconds();
  const json stamp = *GetNow(*db, "TeamOnlineUsers/t/u/timestamp").value;
  ASSERT_TRUE(stamp.is_number_integer()) << stamp;
  // The server runs on this machine, on the same clock.
  EXPECT_GE(stamp.get<std::int64_t>(), before - 1);
  EXPECT_LE(stamp.get<std::int64_t>(), after + 1);
}

TEST_F(CloudPostgresTest, PushKeysSortInTheOrderTheyWereMadeAndDifferAcrossClients) {
  const auto db = Client(), other = Client();
  std::vector<std::string> keys, all;
  for (int i = 0; i < 500; ++i) keys.push_back(db->PushKey());
  for (int i = 0; i < 500; ++i) all.push_back(other->PushKey());
  EXPECT_TRUE(std::ranges::is_sorted(keys));
  all.insert(all.end(), keys.begin(), keys.end());
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
  EXPECT_TRUE(std::ranges::all_of(all, CloudDatabase::IsValidKey));
}

struct QueryCase {
  CloudQuery query;
  std::vector<std::string> keys;
};

TEST_F(CloudPostgresTest, QueriesOrderChildrenByValueThenKey) {
  const auto db = Client();
  const json teams = {{"a", {{"score", 10}}},         {"b", {{"score", "abc"}}}, {"c", {{"score", false}}},
                      {"d", {{"name", "no score"}}},  {"e", {{"score", 2.5}}},   {"f", {{"score", true}}},
                      {"g", {{"score", {{"x", 1}}}}}, {"h", {{"score", 10}}},    {"i", {{"score", "Abc"}}},
                      {"j", {{"score", -3}}}};
  ASSERT_EQ(SetNow(*db, "Team", teams), CloudOutcome::Completed);

  const std::vector<QueryCase> cases = {
      {{}, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
      {{.orderByChild = "score"}, {"d", "c", "f", "j", "e", "a", "h", "i", "b", "g"}},
      {{.orderByChild = "score", .startAt = 10}, {"a", "h", "i", "b", "g"}},
      {{.orderByChild = "score", .startAt = "B"}, {"b", "g"}},
      {{.orderByChild = "score", .limitToLast = 3}, {"i", "b", "g"}},
      {{.orderByChild = "score", .limitToLast = 4}, {"h", "i", "b", "g"}},
      {{.orderByChild = "score", .startAt = true, .limitToLast = 2}, {"b", "g"}},
      {{.startAt = "g"}, {"g", "h", "i", "j"}},
      {{.limitToLast = 2}, {"i", "j"}},
      {{.orderByChild = "score", .limitToLast = 50}, {"d", "c", "f", "j", "e", "a", "h", "i", "b", "g"}},
  };
  for (const QueryCase& test : cases) {
    const CloudSnapshot found = GetNow(*db, "Team", test.query);
    EXPECT_THAT(KeysOf(found), ElementsAreArray(test.keys))
        << "by \"" << test.query.orderByChild << "\" from " << test.query.startAt.value_or("-").dump() << " last "
        << test.query.limitToLast;
    for (const CloudSnapshot& child : found.children) EXPECT_EQ(child.value, teams[child.key]);
  }
}

TEST_F(CloudPostgresTest, TransactionsRacedByEightClientsLoseNoChange) {
  constexpr int kClients = 8, kEach = 25;
  std::vector<std::unique_ptr<CloudDatabase>> clients;
  clients.reserve(kClients);
  for (int i = 0; i < kClients; ++i) clients.push_back(Client());
  std::mutex mutex;
  std::condition_variable finished;
  int done = 0, committed = 0;
  for (int round = 0; round < kEach; ++round) {
    for (auto& client : clients) {
      client->Transaction(
          "Messages/t/m/helps",
          [](const std::optional<json>& current) { return json(current ? current->get<int>() + 1 : 1); },
          [&](CloudOutcome outcome, bool wrote, const CloudSnapshot&) {
            std::lock_guard lock(mutex);
            EXPECT_EQ(outcome, CloudOutcome::Completed);
            committed += wrote;
            ++done;
            finished.notify_all();
          });
    }
  }
  {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done == kClients * kEach; });
  }
  EXPECT_EQ(committed, kClients * kEach);
  EXPECT_EQ(GetNow(*clients[0], "Messages/t/m/helps").value, json(kClients * kEach));

  // A change that answers nothing commits nothing, and hears the node as it stands.
  Answer<CloudOutcome, bool, CloudSnapshot> aborted;
  clients[1]->Transaction(
      "Messages/t/m/helps", [](const std::optional<json>&) { return std::nullopt; }, aborted.Callback());
  const auto [outcome, wrote, node] = aborted.Wait();
  EXPECT_EQ(outcome, CloudOutcome::Completed);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(node.value, json(kClients * kEach));
}

TEST_F(CloudPostgresTest, ListenersHearOtherClientsChangesLive) {
  const auto listener = Client(), writer = Client();
  ASSERT_EQ(SetNow(*writer, "Messages/t", {{"m1", {{"text", "one"}}}, {"m2", {{"text", "two"}}}}),
            CloudOutcome::Completed);
  Heard heard;
  const std::int64_t id = listener->ListenToChildren("Messages/t", {.limitToLast = 2}, heard.Callback());
  EXPECT_EQ(heard.Next(), R"(Added m1 {"text":"one"})");
  EXPECT_EQ(heard.Next(), R"(Added m2 {"text":"two"})");

  // A newer message pushes the oldest out of the last two.
  ASSERT_EQ(SetNow(*writer, "Messages/t/m3", {{"text", "three"}}), CloudOutcome::Completed);
  EXPECT_EQ(heard.Next(), R"(Removed m1 {"text":"one"})");
  EXPECT_EQ(heard.Next(), R"(Added m3 {"text":"three"})");
  ASSERT_EQ(SetNow(*writer, "Messages/t/m2/helpUser", "u9"), CloudOutcome::Completed);
  EXPECT_EQ(heard.Next(), R"(Changed m2 {"helpUser":"u9","text":"two"})");
  // Writes elsewhere are not heard; a removal of the whole node is.
  ASSERT_EQ(SetNow(*writer, "Messages/other/m9", {{"text", "elsewhere"}}), CloudOutcome::Completed);
  ASSERT_EQ(SetNow(*writer, "Messages", nullptr), CloudOutcome::Completed);
  EXPECT_EQ(heard.Next(), R"(Removed m2 {"helpUser":"u9","text":"two"})");
  EXPECT_EQ(heard.Next(), R"(Removed m3 {"text":"three"})");

  listener->StopListening(id);
  ASSERT_EQ(SetNow(*writer, "Messages/t/m4", {{"text", "four"}}), CloudOutcome::Completed);
  // The listener's client has seen the write by the time it answers a read made after it.
  EXPECT_EQ(GetNow(*listener, "Messages/t/m4/text").value, json("four"));
  EXPECT_TRUE(heard.AllRead());
}

TEST_F(CloudPostgresTest, ReconnectsAfterTheServerDroppedIt) {
  const auto db = Client();
  ASSERT_EQ(SetNow(*db, "Team/a/name", "Alpha"), CloudOutcome::Completed);
  Heard heard;
  db->ListenToChildren("Team", {}, heard.Callback());
  EXPECT_EQ(heard.Next(), R"(Added a {"name":"Alpha"})");

  // Its listener finds the server again by itself, and hears what another client changed.
  DropConnections();
  const auto writer = Client();
  ASSERT_EQ(SetNow(*writer, "Team/b/name", "Beta"), CloudOutcome::Completed);
  EXPECT_EQ(heard.Next(), R"(Added b {"name":"Beta"})");

  // A request may find the connection gone and fault; the next one connects again.
  DropConnections();
  Answer<CloudOutcome> first;
  db->Set("Team/c/name", "Gamma", first.Callback());
  std::get<0>(first.Wait());
  ASSERT_EQ(SetNow(*db, "Team/c/name", "Gamma"), CloudOutcome::Completed);
  EXPECT_EQ(GetNow(*db, "Team/c/name").value, json("Gamma"));
  EXPECT_EQ(heard.Next(), R"(Added c {"name":"Gamma"})");
  EXPECT_EQ(GetNow(*writer, "Team", {.limitToLast = 2}).value,
            json({{"b", {{"name", "Beta"}}}, {"c", {{"name", "Gamma"}}}}));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A server that keeps the connection and answers nothing fails a request as a lost connection does: the request
// faults, nothing of it stands, and the next request makes the connection again. The COMMIT is the last wait of a
// transaction, and its stall the one that must not pass for a write.
TEST_F(CloudPostgresTest, AStalledServerFaultsEachRequestWithinItsBound) {
  PostgresRelay relay(url_, "connect_timeout=2");
  const auto db = MakePostgres(relay.Url());
  ASSERT_EQ(SetNow(*db, "Team/a/name", "Alpha"), CloudOutcome::Completed);

  relay->StallAt("COMMIT");
  auto start = std::chrono::steady_clock::now();
  Answer<CloudOutcome, bool> cut;
  db->TransactionOver(
      {"Team/a", "Team/b"},
      [](const CloudNodes&) {
        return CloudWrites{{"Team/a/name", "Cut"}, {"Team/b/name", "Half"}};
      },
      cut.Callback());
  const auto [outcome, committed] = cut.Wait();
  fmt::print("A transaction whose COMMIT stalls faulted after {:.1f} s\n", SecondsSince(start));
  EXPECT_EQ(outcome, CloudOutcome::Faulted);
  EXPECT_FALSE(committed);
  EXPECT_EQ(GetNow(*Client(), "Team").value, json({{"a", {{"name", "Alpha"}}}}));

  // The next request makes the connection again through the stalled relay, which its url's time-out ends.
  start = std::chrono::steady_clock::now();
  Answer<CloudOutcome, CloudSnapshot> read;
  db->Get("Team/a", read.Callback());
  EXPECT_EQ(std::get<0>(read.Wait()), CloudOutcome::Faulted);
  fmt::print("A read whose connection stalls faulted after {:.1f} s\n", SecondsSince(start));

  // The server takes what the relay held back once it passes again, as one that only stalled would.
  relay->Flow();
  ASSERT_EQ(SetNow(*db, "Team/b/name", "Beta"), CloudOutcome::Completed);
  EXPECT_EQ(GetNow(*db, "Team/b/name").value, json("Beta"));
}

struct StalledQuitCase {
  const char* name;
  /// What the database is doing as the relay stalls.
  bool connected;
};

// Closing the database, as the game does when it quits, never waits for a stalled server: neither for the answer of a
// statement, nor for a connection that is being made under a long time-out of the url's own.
TEST_F(CloudPostgresTest, ClosesAtOnceWhileTheServerStalls) {
  for (const StalledQuitCase test : {StalledQuitCase{"in a statement", true}, StalledQuitCase{"connecting", false}}) {
    SCOPED_TRACE(test.name);
    PostgresRelay relay(url_, "connect_timeout=60");
    auto db = MakePostgres(relay.Url());
    if (test.connected) {
      ASSERT_EQ(SetNow(*db, "Team/a/name", "Alpha"), CloudOutcome::Completed);
    }
    relay->Stall();
    std::promise<void> asked;
    db->Set("Team/a/name", "Stalled", [&asked](CloudOutcome) { asked.set_value(); });
    // Long enough for the request to be waiting on the server.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const auto start = std::chrono::steady_clock::now();
    std::promise<void> closed;
    std::thread closing([&] {
      db.reset();
      closed.set_value();
    });
    const bool inTime = closed.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    fmt::print("Closed {} after {:.2f} s while the server stalled\n", test.name, SecondsSince(start));
    EXPECT_TRUE(inTime) << "the close waited on the server";
    // Once the relay passes again, a close that waited ends too.
    relay->Flow();
    closing.join();
    EXPECT_EQ(asked.get_future().wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "the request under way was answered";
  }
}

TEST(CloudPostgresServer, FaultsWhileTheServerIsDownAndPlaysOnOnceItIsBack) {
  if (TestPostgresServer().empty()) GTEST_SKIP() << "MIRVO_TEST_POSTGRES_URL names no PostgreSQL server to test on";
  ScratchPostgresServer server;
  ASSERT_FALSE(server.Url().empty());
  const auto db = MakePostgres(server.Url()), other = MakePostgres(server.Url());
  ASSERT_EQ(SetNow(*db, "Team/a/name", "Alpha"), CloudOutcome::Completed);
  Heard heard;
  db->ListenToChildren("Team", {}, heard.Callback());
  ASSERT_EQ(heard.Next(), R"(Added a {"name":"Alpha"})");

  // Requests under way when the server stops each answer, whether they got there or not.
  std::vector<Answer<CloudOutcome>> writes(200);
  std::vector<Answer<CloudOutcome, CloudSnapshot>> reads(writes.size());
  for (std::size_t i = 0; i < writes.size(); ++i) {
    db->Set(fmt::format("Team/w{:03}/name", i), "Wave", writes[i].Callback());
    db->Query("Team", {.orderByChild = "name", .limitToLast = 5}, reads[i].Callback());
  }
  ASSERT_TRUE(server.Stop());
  for (std::size_t i = 0; i < writes.size(); ++i) {
    EXPECT_NE(std::get<0>(writes[i].Wait()), CloudOutcome::Cancelled);
    EXPECT_NE(std::get<0>(reads[i].Wait()), CloudOutcome::Cancelled);
  }

  // While it is down, every kind of request faults.
  EXPECT_EQ(SetNow(*db, "Team/b/name", "Beta"), CloudOutcome::Faulted);
  Answer<CloudOutcome, CloudSnapshot> read;
  db->Get("Team/a", read.Callback());
  EXPECT_EQ(std::get<0>(read.Wait()), CloudOutcome::Faulted);
  Answer<CloudOutcome, bool, CloudSnapshot> transaction;
  db->Transaction(
      "Team/a/score", [](const std::optional<json>&) { return json(1); }, transaction.Callback());
  EXPECT_EQ(std::get<0>(transaction.Wait()), CloudOutcome::Faulted);
  Answer<bool> available;
  db->CheckDependencies(available.Callback());
  EXPECT_FALSE(std::get<0>(available.Wait()));

  // Once it is back, the listener finds it by itself and hears another client's write, with nothing asked of its own
  // client in between.
  ASSERT_TRUE(server.Start());
  ASSERT_EQ(SetNow(*other, "Team/y/name", "Yew"), CloudOutcome::Completed);
  std::string line;
  do {
    line = heard.Next();
  } while (!line.empty() && line != R"(Added y {"name":"Yew"})");
  EXPECT_EQ(line, R"(Added y {"name":"Yew"})");

  // Requests and a new listener work again.
  ASSERT_EQ(SetNow(*db, "Team/z/name", "Zed"), CloudOutcome::Completed);
  EXPECT_EQ(GetNow(*db, "Team/a").value, json({{"name", "Alpha"}}));
  Heard later;
  db->ListenToChildren("Team", {.limitToLast = 1}, later.Callback());
  EXPECT_EQ(later.Next(), R"(Added z {"name":"Zed"})");
  ASSERT_EQ(SetNow(*other, "Team/zz/name", "Last"), CloudOutcome::Completed);
  EXPECT_EQ(later.Next(), R"(Removed z {"name":"Zed"})");
  EXPECT_EQ(later.Next(), R"(Added zz {"name":"Last"})");

  // A transaction whose change is running when the server stops faults, and has written nothing once it is back.
  std::promise<void> changing, stopped;
  Answer<CloudOutcome, bool, CloudSnapshot> cut;
  db->Transaction(
      "Team/a/name",
      [&](const std::optional<json>&) {
        changing.set_value();
        stopped.get_future().wait();
        return json("Cut");
      },
      cut.Callback());
  changing.get_future().wait();
  ASSERT_TRUE(server.Stop());
  stopped.set_value();
  const auto [outcome, committed, stands] = cut.Wait();
  EXPECT_EQ(outcome, CloudOutcome::Faulted);
  EXPECT_FALSE(committed);
  ASSERT_TRUE(server.Start());
  // Read by a client made now: `other` may not have seen its connection cut yet, and its first request would fault.
  EXPECT_EQ(GetNow(*MakePostgres(server.Url()), "Team/a/name").value, json("Alpha"));
}

TEST_F(CloudPostgresTest, NeverLogsThePassword) {
  std::vector<std::string> lines;
  std::mutex mutex;
  const LogHook hook(LogHook::Hears::WhileEnabled, [&](const LogMessage& message) {
    std::lock_guard lock(mutex);
    lines.push_back(message.text);
  });
  std::vector<std::string> secrets = {"wrong-secret"};
  if (const char* file = std::getenv("PGPASSFILE")) {
    std::ifstream passfile(file);
    std::string line;
    std::getline(passfile, line);
    secrets.push_back(line.substr(line.rfind(':') + 1));
  }

  // A wrong password in the url, which wins over the password file: the server refuses it.
  const std::string_view base = url_;
  const std::size_t at = base.find('@');
  ASSERT_NE(at, std::string_view::npos) << url_;
  const auto refused =
      MakePostgres(fmt::format("{}:wrong-secret{}?password=wrong-secret", base.substr(0, at), base.substr(at)));
  Answer<bool> available;
  refused->CheckDependencies(available.Callback());
  EXPECT_FALSE(std::get<0>(available.Wait()));
  EXPECT_EQ(SetNow(*refused, "Users/a", 1), CloudOutcome::Faulted);

  const auto db = Client();
  ASSERT_EQ(SetNow(*db, "Users/a", 1), CloudOutcome::Completed);
  DropConnections();
  Answer<CloudOutcome> faulted;
  db->Set("Users/a", 2, faulted.Callback());
  std::get<0>(faulted.Wait());
  ASSERT_EQ(SetNow(*db, "Users/a", 3), CloudOutcome::Completed);

  std::lock_guard lock(mutex);
  ASSERT_THAT(lines, Not(::testing::IsEmpty()));
  for (const std::string& secret : secrets) {
    for (const std::string& line : lines) EXPECT_THAT(line, Not(HasSubstr(secret)));
  }
}

TEST(RedactedDatabaseUrl, LeavesOutThePassword) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"postgresql://mirvo:s3cret@db.example:5432/mirvo", "postgresql://mirvo@db.example:5432/mirvo"},
      {"postgres://mirvo@db.example/mirvo?sslmode=require&password=s3cret&connect_timeout=5",
       "postgres://mirvo@db.example/mirvo?sslmode=require&connect_timeout=5"},
      {"postgresql://a:b:c@h1,h2/d?password=x", "postgresql://a@h1,h2/d"},
      {"postgresql://db.example", "postgresql://db.example"},
      {"host=db.example user=mirvo password='s3 cret' dbname=mirvo", "user='mirvo' dbname='mirvo' host='db.example'"},
  };
  for (const auto& [url, logged] : cases) EXPECT_EQ(RedactedDatabaseUrl(url), logged) << url;
}

TEST(CloudPostgres, AnUnreachableServerIsNotAvailable) {
  const auto db = MakePostgres("postgresql://nobody@127.0.0.1:1/none");
  Answer<bool> available;
  db->CheckDependencies(available.Callback());
  EXPECT_FALSE(std::get<0>(available.Wait()));
  Answer<CloudOutcome, CloudSnapshot> read;
  db->Get("TeamState", read.Callback());
  EXPECT_EQ(std::get<0>(read.Wait()), CloudOutcome::Faulted);
}

}  // namespace
}  // namespace mirvo
