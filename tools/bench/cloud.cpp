#include <fmt/core.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <vector>

#include "bench/bench.h"
#include "driver/scratch_folder.h"
#include "services/cloud_postgres.h"
#include "services/cloud_sqlite.h"

namespace mirvo {
namespace {

/// The level of a player of the benchmark's trees: spread over all the levels, with many ties.
constexpr int kLevelStep = 7919, kLevels = 2001;

/// A tree with that many players under "Users", each with a level.
std::unique_ptr<CloudDatabase> Players(const std::string& file, int count) {
  std::unique_ptr<CloudDatabase> db = MakeSqlite(file);
  nlohmann::json users = nlohmann::json::object();
  for (int player = 0; player < count; ++player) users[db->PushKey()] = {{"level", player * kLevelStep % kLevels}};
  std::promise<CloudOutcome> written;
  db->Set("Users", std::move(users), [&](CloudOutcome outcome) { written.set_value(outcome); });
  if (written.get_future().get() != CloudOutcome::Completed) throw std::runtime_error("The players were not written");
  return db;
}

/// Real milliseconds that the top 50 by level takes to come, on average, once the file is in the caches as it is in a
/// game that has run for a while.
double TopFifty(CloudDatabase& db) {
  constexpr int kWarmingRuns = 200, kRuns = 200;
  auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < kWarmingRuns + kRuns; ++run) {
    if (run == kWarmingRuns) start = std::chrono::steady_clock::now();
    std::promise<std::size_t> answered;
    db.Query("Users", {.orderByChild = "level", .limitToLast = 50},
             [&](CloudOutcome, const CloudSnapshot& top) { answered.set_value(top.children.size()); });
    if (answered.get_future().get() != 50) throw std::runtime_error("The top 50 were not 50");
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void ReportTopFifty(Bench& bench, CloudDatabase& thousand, CloudDatabase& million) {
  const double few = TopFifty(thousand);
  const double many = TopFifty(million);
  bench.Report("top 50 of 1,000", few, "ms");
  bench.Report("top 50 of 1,000,000", many, "ms");
  bench.Report("slower by", many / few, "times", AtMost(2));
}

/// A database of its own on a PostgreSQL server, with that many players under "Users", dropped when this goes. The
/// first client makes the schema; the players then go straight into its table, a statement for each share of them,
/// which is much faster than a million writes through a client and gives the same rows.
class PostgresPlayers {
 public:
  PostgresPlayers(const std::string& server, int count) : admin_(PQconnectdb(server.c_str())) {
    if (PQstatus(admin_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(admin_));
    static int made = 0;
    name_ = fmt::format("mirvo_bench_{}_{}", getpid(), ++made);
    Execute(admin_, "CREATE DATABASE " + name_);
    const std::size_t query = std::min(server.find('?'), server.size());
    url_ = server.substr(0, server.rfind('/', query) + 1) + name_ + server.substr(query);

    db_ = MakePostgres(url_);
    std::promise<bool> available;
    db_->CheckDependencies([&](bool answer) { available.set_value(answer); });
    if (!available.get_future().get()) throw std::runtime_error("The benchmark's database could not be reached");

    Fill(count);
  }
  PostgresPlayers(const PostgresPlayers&) = delete;
  PostgresPlayers& operator=(const PostgresPlayers&) = delete;
  ~PostgresPlayers() {
    db_.reset();
    try {
      Execute(admin_, fmt::format("DROP DATABASE IF EXISTS {} WITH (FORCE)", name_));
    } catch (const std::exception& error) {
      fmt::print("  the database {} stays: {}\n", name_, error.what());
    }
    PQfinish(admin_);
  }

  CloudDatabase& Database() { return *db_; }

 private:
  /// Writes the players' rows on several connections at once, since the server works out each row's indexed columns
  /// on one processor a connection.
  void Fill(int count) {
    constexpr int kConnections = 4;
    std::vector<std::unique_ptr<PGconn, decltype(&PQfinish)>> connections;
    std::string error;
    for (int part = 0; part < kConnections; ++part) {
      PGconn* connection = PQconnectdb(url_.c_str());
      connections.emplace_back(connection, &PQfinish);
      const std::string sql =
          fmt::format(R"(
        INSERT INTO cloud_tree (path, value)
          SELECT 'Users/p' || lpad(player::text, 7, '0') || suffix.path, suffix.value
          FROM generate_series({}, {}) AS player
          CROSS JOIN LATERAL (VALUES ('', '{{}}'::jsonb), ('/level', to_jsonb(player::bigint * {} % {})))
            AS suffix(path, value))",
                      count * part / kConnections, count * (part + 1) / kConnections - 1, kLevelStep, kLevels);
      if (PQstatus(connection) != CONNECTION_OK || !PQsendQuery(connection, sql.c_str())) {
        error = PQerrorMessage(connection);
      }
    }
    for (const auto& connection : connections) {
      while (PGresult* result = PQgetResult(connection.get())) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) error = PQerrorMessage(connection.get());
        PQclear(result);
      }
    }
    if (!error.empty()) throw std::runtime_error(error);
    Execute(connections.front().get(),
            "INSERT INTO cloud_tree (path, value) VALUES ('Users', '{}'); ANALYZE cloud_tree");
  }

  static void Execute(PGconn* connection, const std::string& sql) {
    PGresult* result = PQexec(connection, sql.c_str());
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!done) throw std::runtime_error(PQerrorMessage(connection));
  }

  PGconn* admin_;
  std::string name_;
  std::string url_;
  std::unique_ptr<CloudDatabase> db_;
};

}  // namespace

MIRVO_BENCHMARK(leaderboard, "The top 50 players of a thousand and of a million, in a SQLite cloud database") {
  const ScratchFolder folder;
  const auto thousand = Players(folder.Path() + "/thousand.sqlite3", 1'000);
  const auto million = Players(folder.Path() + "/million.sqlite3", 1'000'000);
  ReportTopFifty(bench, *thousand, *million);
}

MIRVO_BENCHMARK(leaderboard_postgres, "The same on the PostgreSQL server that MIRVO_TEST_POSTGRES_URL names") {
  const char* server = std::getenv("MIRVO_TEST_POSTGRES_URL");
  if (!server || !*server) {
    fmt::print("  skipped: there is no PostgreSQL server\n");
    return;
  }
  PostgresPlayers thousand(server, 1'000), million(server, 1'000'000);
  ReportTopFifty(bench, thousand.Database(), million.Database());
}

}  // namespace mirvo
