// What a benchmark is made of. Each has a source file of its own in this folder:
//
//   MIRVO_BENCHMARK(sprites, "1,000 tweened sprites") {
//     Engine engine(bench.device);
//     bench.ReportFrames(Bench::MeasureFrames(600, [&] { engine.Step(kFrame, &list); }), {.mean = 0.5});
//     bench.Report("draw calls", list.batches.size(), "", AtMost(1));
//   }
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "driver/frame_times.h"
#include "engine/application.h"

#define MIRVO_BENCHMARK(name, description)                                                                         \
  static void Benchmark_##name(::mirvo::Bench& bench);                                                             \
  [[maybe_unused]] static const bool kAdded_##name = ::mirvo::AddBenchmark(#name, description, &Benchmark_##name); \
  static void Benchmark_##name(::mirvo::Bench& bench)

namespace mirvo {

struct Target {
  double limit;
  bool isUpper;
};

constexpr Target AtMost(double limit) { return {limit, true}; }
constexpr Target AtLeast(double limit) { return {limit, false}; }

/// The most milliseconds that a frame may take.
struct FrameTargets {
  std::optional<double> mean, p50, p99, max;
};

class Bench {
 public:
  /// For the benchmark's engine: the game's content, an empty data folder, a fixed seed and clock.
  Device device;

  static FrameTimes MeasureFrames(int count, const std::function<void()>& frame);

  /// Prints a figure beside its target.
  void Report(std::string_view what, double value, std::string_view unit, std::optional<Target> target = {});
  void ReportFrames(const FrameTimes& times, const FrameTargets& targets = {});

  bool MetAllTargets() const { return metAllTargets_; }

 private:
  bool metAllTargets_ = true;
};

/// In megabytes, as the kernel counts a process: this one for a pid of 0.
struct Memory {
  double resident = 0, peak = 0;
};
Memory ProcessMemory(int pid = 0);
/// Starts this process's peak again from what is resident now.
void ResetPeakMemory();
/// Megabytes that this process has allocated and not freed.
double HeapMegabytes();

bool AddBenchmark(std::string_view name, std::string_view description, void (*run)(Bench&));

}  // namespace mirvo
