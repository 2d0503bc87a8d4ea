/*
 * Keeps frame times that belong to the run, and a calendar clock whose state lasts as long as the
 * process. `Time::Advance` moves the frame times and passes the same unscaled seconds to `Clock`,
 * which heeds them only while simulated. As the clock's offset outlives a run, it stays in force
 * until `Reset` replaces it.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/per_run.h"

namespace mirvo {
namespace {

struct FrameTimes {
  double now = 0, realNow = 0;
  float delta = 0, realDelta = 0;
  float scale = 1;
  std::int64_t frame = 0;
};

// Atomics, not per-run state: worker threads stamp their work with the clock.
std::atomic<bool> clockIsSimulated{false};
// Seconds since 1970 when the clock is simulated, otherwise a shift added to the system clock.
std::atomic<double> clockOffsetSeconds{0};

constexpr std::int64_t kMillisecondsPerSecond = 1000;

std::int64_t WholeSeconds(std::int64_t milliseconds) {
  // Rounds down, not towards zero, so that times before 1970 land in the right second: -1 ms gives
  // -1, not 0.
  return std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(milliseconds)).count();
}

}  // namespace

double Time::Now() { return PerRun<FrameTimes>().now; }
double Time::RealNow() { return PerRun<FrameTimes>().realNow; }
float Time::Delta() { return PerRun<FrameTimes>().delta; }
float Time::RealDelta() { return PerRun<FrameTimes>().realDelta; }
std::int64_t Time::Frame() { return PerRun<FrameTimes>().frame; }
float Time::Scale() { return PerRun<FrameTimes>().scale; }
void Time::SetScale(float scale) { PerRun<FrameTimes>().scale = std::max(scale, 0.0f); }

void Time::Advance(double realSeconds) {
  auto& times = PerRun<FrameTimes>();
  // At scale 0.5, 0.04 real seconds move game time by 0.02.
  const double seconds = realSeconds * times.scale;
  times.realDelta = static_cast<float>(realSeconds);
  times.delta = static_cast<float>(seconds);
  times.realNow += realSeconds;
  times.now += seconds;
  ++times.frame;
  Clock::Advance(realSeconds);
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // A moment whose year doesn't fit gives the default, 1970-01-01 00:00.
  if (!gmtime_r(&moment, &parts)) return {};
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t Clock::UtcMilliseconds() {
  const std::int64_t offset = std::llround(clockOffsetSeconds * kMillisecondsPerSecond);
  if (clockIsSimulated) return offset;
  const auto system = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(system).count() + offset;
}

std::int64_t Clock::LocalMilliseconds() {
  const std::int64_t utc = UtcMilliseconds();
  const auto moment = static_cast<std::time_t>(WholeSeconds(utc));
  std::tm parts{};
  return localtime_r(&moment, &parts) ? utc + parts.tm_gmtoff * kMillisecondsPerSecond : utc;
}

// The zone's offset is already added, so the UTC conversion in `FromSeconds` yields local parts.
DateTime Clock::LocalNow() { return DateTime::FromSeconds(WholeSeconds(LocalMilliseconds())); }

void Clock::Shift(double seconds) { clockOffsetSeconds += seconds; }

void Clock::Reset(std::optional<std::int64_t> simulatedStart) {
  clockIsSimulated = simulatedStart.has_value();
  // Without a start the offset goes back to 0, which drops earlier shifts.
  clockOffsetSeconds = static_cast<double>(simulatedStart.value_or(0));
}

void Clock::Advance(double realSeconds) {
  if (clockIsSimulated) Shift(realSeconds);
}

}  // namespace mirvo
