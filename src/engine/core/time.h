// The only sources of time in the game, so that a tool can replay a run exactly: `Time` counts frames, and `Clock` is
// the device's calendar clock.
#pragma once

#include <cstdint>
#include <optional>

namespace mirvo {

/// Game time is scaled by `Scale`; real time is not. Both stand still within a frame.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// How far a sum of frame times may fall short of a moment and still have reached it.
  static constexpr double kRounding = 1e-5;

  /// Seconds since the run began.
  static double Now();
  static double RealNow();
  /// Seconds that this frame covers.
  static float Delta();
  static float RealDelta();
  static std::int64_t Frame();

  static float Scale();
  static void SetScale(float scale);

  /// Whether game time has reached `moment`, forgiving the rounding of summed frame times.
  static bool Reached(double moment) { return Now() + kRounding >= moment; }
  static bool RealReached(double moment) { return RealNow() + kRounding >= moment; }

 private:
  friend class Engine;
  static void Advance(double realSeconds);
};

/// A date and a time of day, without a zone.
struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  /// The moment `seconds` after 1970-01-01 00:00.
  static DateTime FromSeconds(std::int64_t seconds);
  bool operator==(const DateTime&) const = default;
};

/// The device clock, which the player may set to anything. Any thread may read it.
class Clock {
 public:
  /// Since 1970-01-01 00:00 UTC.
  static std::int64_t UtcMilliseconds();
  /// The local wall clock, counted from 1970 as if it were UTC.
  static std::int64_t LocalMilliseconds();
  static DateTime LocalNow();

  /// Sets the clock forward or back, as a player might.
  static void Shift(double seconds);

 private:
  friend class Engine;
  friend class Time;
  /// With a start (seconds since 1970) the clock moves with the frames; without, it is the system's.
  static void Reset(std::optional<std::int64_t> simulatedStart);
  static void Advance(double realSeconds);
};

}  // namespace mirvo
