#include "services/cloud_postgres.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/core/logger.h"
#include "engine/core/time.h"

namespace mirvo {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

/// Waits for the answer of one request.
template <class... Values>
class Answer {
 public:
  std::function<void(Values...)> Callback() {
    return [this](Values... values) { promise_.set_value({std::move(values)...}); };
  }
  std::tuple<Values...> Get() { return promise_.get_future().get(); }

 private:
  std::promise<std::tuple<Values...>> promise_;
};

CloudSnapshot GetNow(CloudDatabase& db, const std::string& path, CloudQuery query = {}) {
  Answer<CloudOutcome, CloudSnapshot> answer;
  db.Query(path, std::move(query), answer.Callback());
  auto [outcome, snapshot] = answer.Get();
  EXPECT_EQ(outcome, CloudOutcome::Completed) << path;
  return snapshot;
}

CloudOutcome SetNow(CloudDatabase& db, const std::string& path, json value) {
  Answer<CloudOutcome> answer;
  db.Set(path, std::move(value), answer.Callback());
  return std::get<0>(answer.Get());
}

std::vector<std::string> KeysOf(const CloudSnapshot& snapshot) {
  std::vector<std::string> keys;
  for (const CloudSnapshot& child : snapshot.children) keys.push_back(child.key);
  return keys;
}

/// What a listener heard, for the test's thread to wait on.
class Heard {
 public:
  std::function<void(CloudChildEvent, CloudSnapshot)> Callback() {
    return [this](CloudChildEvent event, CloudSnapshot child) {
      std::lock_guard lock(mutex_);
      events_.emplace_back(event, std::move(child));
      arrived_.notify_all();
    };
  }

  /// The next event; fails the test when none comes within a generous while.
  std::pair<CloudChildEvent, CloudSnapshot> Next() {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::seconds(30), [this] { return !events_.empty(); })) {
      ADD_FAILURE() << "No event came";
      return {CloudChildEvent::Removed, {}};
    }
    auto event = std::move(events_.front());
    events_.pop_front();
    return event;
  }

  std::string NextText() {
    auto [event, child] = Next();
    return fmt::format("{} {} {}", EnumName(event), child.key, child.value ? child.value->dump() : "-");
  }

  bool Empty() {
    std::lock_guard lock(mutex_);
    return events_.empty();
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::pair<CloudChildEvent, CloudSnapshot>> events_;
};

/// Each test gets a database of its own on the server that MIRVO_TEST_POSTGRES_URL names (./check starts one), and
/// drops it at the end.
class CloudPostgresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* server = std::getenv("MIRVO_TEST_POSTGRES_URL");
    if (!server || !*server) GTEST_SKIP() << "MIRVO_TEST_POSTGRES_URL names no PostgreSQL server to test on";
    admin_ = PQconnectdb(server);
    ASSERT_EQ(PQstatus(admin_), CONNECTION_OK) << PQerrorMessage(admin_);
    static int made = 0;
    name_ = fmt::format("mirvo_test_{}_{}", getpid(), ++made);
    Admin(fmt::format("CREATE DATABASE {}", name_));
    const std::string_view base(server);
    url_ = fmt::format("{}/{}", base.substr(0, base.rfind('/')), name_);
  }

  void TearDown() override {
    if (!admin_) return;
    if (!name_.empty()) Admin(fmt::format("DROP DATABASE IF EXISTS {} WITH (FORCE)", name_));
    PQfinish(admin_);
  }

  void Admin(const std::string& sql) {
    PGresult* result = PQexec(admin_, sql.c_str());
    EXPECT_THAT(PQresultStatus(result), ::testing::AnyOf(PGRES_COMMAND_OK, PGRES_TUPLES_OK)) << PQerrorMessage(admin_);
    PQclear(result);
  }

  /// Cuts every client off, as a restart of the server would.
  void DropConnections() {
    Admin(fmt::format("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '{}'", name_));
  }

  std::unique_ptr<CloudDatabase> Client() { return MakePostgres(url_); }

  PGconn* admin_ = nullptr;
  std::string name_;
  std::string url_;
};

TEST_F(CloudPostgresTest, StartsWithTheTeamSwitchOnAndKeepsTheTree) {
  const auto db = Client();
  Answer<bool> available;
  db->CheckDependencies(available.Callback());
  ASSERT_TRUE(std::get<0>(available.Get()));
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
  ASSERT_EQ(std::get<0>(removed.Get()), CloudOutcome::Completed);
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
  EXPECT_EQ(std::get<0>(bad.Get()), CloudOutcome::Faulted);
  Answer<CloudOutcome> good;
  db->SetJson("Users/a", R"({"name":"Bo"})", good.Callback());
  EXPECT_EQ(std::get<0>(good.Get()), CloudOutcome::Completed);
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
  for (int i = 0; i < kClients; ++i) clients.push_back(Client());
  std::mutex mutex;
  std::condition_variable finished;
  int done = 0, committed = 0;
  for (int round = 0; round < kEach; ++round) {
    for (auto& client : clients) {
      client->Transaction(
          "Messages/t/m/helps",
          [](const std::optional<json>& current) { return json(current ? current->get<int>() + 1 : 1); },
          [&](CloudOutcome outcome, bool wrote, CloudSnapshot) {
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
  const auto [outcome, wrote, node] = aborted.Get();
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
  EXPECT_EQ(heard.NextText(), R"(Added m1 {"text":"one"})");
  EXPECT_EQ(heard.NextText(), R"(Added m2 {"text":"two"})");

  // A newer message pushes the oldest out of the last two.
  ASSERT_EQ(SetNow(*writer, "Messages/t/m3", {{"text", "three"}}), CloudOutcome::Completed);
  EXPECT_EQ(heard.NextText(), R"(Removed m1 {"text":"one"})");
  EXPECT_EQ(heard.NextText(), R"(Added m3 {"text":"three"})");
  ASSERT_EQ(SetNow(*writer, "Messages/t/m2/helpUser", "u9"), CloudOutcome::Completed);
  EXPECT_EQ(heard.NextText(), R"(Changed m2 {"helpUser":"u9","text":"two"})");
  // Writes elsewhere are not heard; a removal of the whole node is.
  ASSERT_EQ(SetNow(*writer, "Messages/other/m9", {{"text", "elsewhere"}}), CloudOutcome::Completed);
  ASSERT_EQ(SetNow(*writer, "Messages", nullptr), CloudOutcome::Completed);
  EXPECT_EQ(heard.NextText(), R"(Removed m2 {"helpUser":"u9","text":"two"})");
  EXPECT_EQ(heard.NextText(), R"(Removed m3 {"text":"three"})");

  listener->StopListening(id);
  ASSERT_EQ(SetNow(*writer, "Messages/t/m4", {{"text", "four"}}), CloudOutcome::Completed);
  // The listener's client has seen the write by the time it answers a read made after it.
  EXPECT_EQ(GetNow(*listener, "Messages/t/m4/text").value, json("four"));
  EXPECT_TRUE(heard.Empty());
}

TEST_F(CloudPostgresTest, ReconnectsAfterTheServerDroppedIt) {
  const auto db = Client();
  ASSERT_EQ(SetNow(*db, "Team/a/name", "Alpha"), CloudOutcome::Completed);
  Heard heard;
  db->ListenToChildren("Team", {}, heard.Callback());
  EXPECT_EQ(heard.NextText(), R"(Added a {"name":"Alpha"})");

  // Its listener finds the server again by itself, and hears what another client changed.
  DropConnections();
  const auto writer = Client();
  ASSERT_EQ(SetNow(*writer, "Team/b/name", "Beta"), CloudOutcome::Completed);
  EXPECT_EQ(heard.NextText(), R"(Added b {"name":"Beta"})");

  // A request may find the connection gone and fault; the next one connects again.
  DropConnections();
  Answer<CloudOutcome> first;
  db->Set("Team/c/name", "Gamma", first.Callback());
  std::get<0>(first.Get());
  ASSERT_EQ(SetNow(*db, "Team/c/name", "Gamma"), CloudOutcome::Completed);
  EXPECT_EQ(GetNow(*db, "Team/c/name").value, json("Gamma"));
  EXPECT_EQ(heard.NextText(), R"(Added c {"name":"Gamma"})");
  EXPECT_EQ(GetNow(*writer, "Team", {.limitToLast = 2}).value,
            json({{"b", {{"name", "Beta"}}}, {"c", {{"name", "Gamma"}}}}));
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
  EXPECT_FALSE(std::get<0>(available.Get()));
  EXPECT_EQ(SetNow(*refused, "Users/a", 1), CloudOutcome::Faulted);

  const auto db = Client();
  ASSERT_EQ(SetNow(*db, "Users/a", 1), CloudOutcome::Completed);
  DropConnections();
  Answer<CloudOutcome> faulted;
  db->Set("Users/a", 2, faulted.Callback());
  std::get<0>(faulted.Get());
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
  EXPECT_FALSE(std::get<0>(available.Get()));
  Answer<CloudOutcome, CloudSnapshot> read;
  db->Get("TeamState", read.Callback());
  EXPECT_EQ(std::get<0>(read.Get()), CloudOutcome::Faulted);
}

}  // namespace
}  // namespace mirvo
