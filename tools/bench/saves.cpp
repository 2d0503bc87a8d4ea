// What a save costs the player in time, waiting for the disk as the game does: the other benchmarks switch that off.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "bench/bench.h"
#include "engine/core/files.h"
#include "engine/engine.h"
#include "framework/records/record_manager.h"

namespace mirvo {
namespace {

constexpr int kSaves = 60;

/// The wall-clock milliseconds of each of `count` calls, from the fastest to the slowest.
std::vector<double> SortedTimes(int count, const std::function<void(int)>& save) {
  std::vector<double> times;
  for (int index = 0; index < count; ++index) {
    const auto start = std::chrono::steady_clock::now();
    save(index);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(times);
  return times;
}

void ReportTimes(Bench& bench, std::string_view what, const std::vector<double>& times) {
  bench.Report(fmt::format("{}, median", what), times[times.size() / 2], "ms");
  bench.Report(fmt::format("{}, slowest", what), times.back(), "ms");
}

}  // namespace

MIRVO_BENCHMARK(saves, "A record saved, and a transaction of two tables, each on the disk before it returns") {
  const Engine engine(bench.device);
  // As the game has it.
  Files::SetFlushing(true);
  ReportTimes(bench, "one record",
              SortedTimes(kSaves, [](int index) { RecordManager::SaveRecord("UserData", "UserGold", index); }));
  ReportTimes(bench, "two tables at once", SortedTimes(kSaves, [](int index) {
                RecordManager::Atomically([index] {
                  RecordManager::SaveRecord("UserData", "UserGold", index);
                  RecordManager::SaveRecord("UserPurchaseData", "PurchaseCount", index);
                });
              }));
  Files::SetFlushing(false);
}

}  // namespace mirvo
