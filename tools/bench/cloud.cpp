#include <chrono>
#include <future>

#include "bench/bench.h"
#include "driver/scratch_folder.h"
#include "services/cloud_sqlite.h"

namespace mirvo {
namespace {

/// A tree with that many players under "Users", each with a level.
std::unique_ptr<CloudDatabase> Players(const std::string& file, int count) {
  std::unique_ptr<CloudDatabase> db = MakeSqlite(file);
  nlohmann::json users = nlohmann::json::object();
  for (int player = 0; player < count; ++player) users[db->PushKey()] = {{"level", player * 7919 % 2001}};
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
             [&](CloudOutcome, CloudSnapshot top) { answered.set_value(top.children.size()); });
    if (answered.get_future().get() != 50) throw std::runtime_error("The top 50 were not 50");
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

}  // namespace

MIRVO_BENCHMARK(leaderboard, "The top 50 players of a thousand and of a million, in a SQLite cloud database") {
  const ScratchFolder folder;
  const auto thousand = Players(folder.Path() + "/thousand.sqlite3", 1'000);
  const auto million = Players(folder.Path() + "/million.sqlite3", 1'000'000);
  const double few = TopFifty(*thousand);
  const double many = TopFifty(*million);
  bench.Report("top 50 of 1,000", few, "ms");
  bench.Report("top 50 of 1,000,000", many, "ms");
  bench.Report("slower by", many / few, "times", AtMost(2));
}

}  // namespace mirvo
