// Named wall-clock countdowns that survive a restart: the lives refill, infinite lives, offers and locks. Each is a
// start and a period in the record table "CountDownTimer". The device clock is trusted.
#pragma once

#include <memory>
#include <string>

#include "engine/core/string_map.h"
#include "engine/scene/component.h"

namespace mirvo {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;
inline constexpr int kSecondsPerDay = 24 * kSecondsPerHour;

class CountDown {
 public:
  std::string Name;
  /// UTC seconds since 1970.
  std::int64_t StartTime = 0;
  int CoolDownTime = 0;

  /// UTC since 1970, rounded to whole seconds or, without `bflag`, in milliseconds.
  static std::int64_t GetTimeStamp(bool bflag = true);

  bool IsTimeUp() const { return GetTimeStamp() - StartTime >= CoolDownTime; }
  /// How many whole periods have passed.
  int GetCoolDownCount() const;
  /// The seconds left of the current period: when one runs out, the next begins.
  int GetCurrentTime() const;
  /// "04:59"
  std::string GetCurrentTimeMS() const;
  /// "71:04:59"
  std::string GetCurrentTimeHMS() const;

  /// Starts a whole period now or, without `clearTime`, only forgets the periods that have passed.
  void RestarCurrentTime(bool clearTime);
};

class CountDownTimerManager : public Component {
 public:
  static inline Ref<CountDownTimerManager> Instance;

  static std::int64_t GetTimeStamp(bool bflag = true) { return CountDown::GetTimeStamp(bflag); }
  static std::string SecondsToHMS(int time);

  /// Null when the countdown was never added.
  std::shared_ptr<CountDown> GetCountDownTimer(std::string_view name);
  /// Starts now. One of that name that has been read keeps its old values until it is reset or the scene changes.
  void AddCountDownTimer(std::string_view name, int coolDownTime);
  /// Restarts an existing countdown from now, with a new period unless that is 0.
  void ResetCountDownTimer(std::string_view name, int coolDownTime);
  /// Forgets what has been read; the records stay.
  void ClearAllCountDown() { countDownList.clear(); }

 private:
  void Awake() override { Instance = this; }

  StringMap<std::shared_ptr<CountDown>> countDownList;
};

/// Whole seconds from milliseconds, with halves rounded to even.
std::int64_t RoundToSeconds(std::int64_t milliseconds);

}  // namespace mirvo
