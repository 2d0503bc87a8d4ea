#include "bench/bench.h"

#include <fmt/core.h>

namespace mirvo {

FrameTimes Bench::MeasureFrames(int count, const std::function<void()>& frame) {
  FrameTimes times;
  while (times.Count() < count) times.Measure(frame);
  return times;
}

void Bench::Report(std::string_view what, double value, std::string_view unit, std::optional<Target> target) {
  std::string line = fmt::format("  {:<32}{:>10.{}f} {:<4}", what, value, value == std::round(value) ? 0 : 3, unit);
  if (target) {
    const bool met = target->isUpper ? value <= target->limit : value >= target->limit;
    metAllTargets_ &= met;
    line += fmt::format("  target {} {}: {}", target->isUpper ? "at most" : "at least", target->limit,
                        met ? "met" : "MISSED");
  }
  fmt::print("{}\n", line);
}

void Bench::ReportFrames(const FrameTimes& times, const FrameTargets& targets) {
  const auto report = [this](std::string_view what, double value, std::optional<double> limit) {
    Report(what, value, "ms", limit ? std::optional(AtMost(*limit)) : std::nullopt);
  };
  report("frame, mean", times.Mean(), targets.mean);
  report("frame, p50", times.Percentile(50), targets.p50);
  report("frame, p99", times.Percentile(99), targets.p99);
  report("frame, max", times.Max(), targets.max);
}

}  // namespace mirvo
