// mirvo-bench [name...] runs the named benchmarks, or all. It fails when one misses a target or logs an error.
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>

#include "bench/bench.h"
#include "driver/scratch_folder.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"
#include "host/launch.h"

namespace mirvo {
namespace {

/// 2024-03-07 09:00:00 UTC.
constexpr std::int64_t kClockAtStart = 1'709'802'000;

struct Benchmark {
  std::string_view description;
  void (*run)(Bench&);
};

// Built on the first call, so AddBenchmark works even while other files' static objects are still
// being initialized. The map sorts by name, which is also the order of the runs.
std::map<std::string_view, Benchmark>& Benchmarks() {
  static std::map<std::string_view, Benchmark> benchmarks;
  return benchmarks;
}

bool Run(std::string_view name, const Benchmark& benchmark) {
  fmt::print("{}: {}\n", name, benchmark.description);
  // Declared before the hook, whose callback refers to it, so that it outlives the hook.
  std::atomic<bool> faultless = true;
  const LogHook hook(LogHook::Hears::AllFaults, [&](const LogMessage& message) {
    fmt::print("  error: {}\n", message.text);
    faultless = false;
  });
  const ScratchFolder data;
  Bench bench;
  bench.device = WithShippedContent({.dataFolder = data.Path(), .seed = 1, .simulatedClock = kClockAtStart});
  Files::SetFlushing(false);
  Guarded([&] { benchmark.run(bench); });
  std::fflush(stdout);
  return faultless && bench.MetAllTargets();
}

int Main(const std::vector<std::string_view>& names) {
  // One unknown name ends the program before anything runs. An empty list passes, and then all
  // benchmarks run.
  if (!std::ranges::all_of(names, [](std::string_view name) { return Benchmarks().contains(name); })) {
    fmt::print(stderr, "Usage: mirvo-bench [name...]\n");
    for (const auto& [name, benchmark] : Benchmarks()) fmt::print(stderr, "  {:<16}{}\n", name, benchmark.description);
    return EXIT_FAILURE;
  }
  bool passed = true;
  for (const auto& [name, benchmark] : Benchmarks()) {
    // `&=` still calls Run after a failure, so the rest are measured too. A name given twice runs
    // once, since the loop goes over the map.
    if (names.empty() || std::ranges::count(names, name) > 0) passed &= Run(name, benchmark);
  }
  return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

// A name already taken keeps its first benchmark, and the answer is false. The texts aren't
// copied, so they must outlive the map, as literals do.
bool AddBenchmark(std::string_view name, std::string_view description, void (*run)(Bench&)) {
  return Benchmarks().emplace(name, Benchmark{description, run}).second;
}

}  // namespace mirvo

int main(int argc, char** argv) { return mirvo::Main({argv + 1, argv + argc}); }
