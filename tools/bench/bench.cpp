/*
 * Times frames, prints figures beside their targets and reads the memory use of a process.
 * ReportFrames passes its figures through Report, where one missed target marks the whole Bench.
 * The memory figures come from the kernel's status file and from the allocator, and are given in
 * units of 1024 * 1024 bytes.
 */
#include "bench/bench.h"

#include <fmt/core.h>
#include <malloc.h>

#include <fstream>
#include <string>

namespace mirvo {

FrameTimes Bench::MeasureFrames(int count, const std::function<void()>& frame) {
  FrameTimes times;
  while (times.Count() < count) times.Measure(frame);
  return times;
}

void Bench::Report(std::string_view what, double value, std::string_view unit, std::optional<Target> target) {
  // Whole values print without decimals and others with three: 30 as "30", 0.5 as "0.500".
  std::string line = fmt::format("  {:<32}{:>10.{}f} {:<4}", what, value, value == std::round(value) ? 0 : 3, unit);
  if (target) {
    // A value equal to the limit meets the target either way.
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

Memory ProcessMemory(int pid) {
  constexpr double kKilobytesPerMegabyte = 1024;
  // If the file can't be opened the loop does not run, and both figures stay 0.
  std::ifstream status(pid == 0 ? std::string("/proc/self/status") : fmt::format("/proc/{}/status", pid));
  Memory memory;
  for (std::string line; std::getline(status, line);) {
    // For "VmRSS: 20480 kB" stod skips the blanks and stops at the unit, and 20480 / 1024 gives
    // 20.
    const auto value = [&] { return std::stod(line.substr(line.find(':') + 1)) / kKilobytesPerMegabyte; };
    if (line.starts_with("VmRSS:")) memory.resident = value();
    if (line.starts_with("VmHWM:")) memory.peak = value();
  }
  return memory;
}

void ResetPeakMemory() {
  constexpr int kResetPeak = 5;
  std::ofstream("/proc/self/clear_refs") << kResetPeak;
}

double HeapMegabytes() {
  constexpr double kBytesPerMegabyte = 1024.0 * 1024;
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that malloc maps on their own are counted in hblkhd, not in uordblks.
  return static_cast<double>(heap.uordblks + heap.hblkhd) / kBytesPerMegabyte;
}

}  // namespace mirvo
