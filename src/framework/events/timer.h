// Delayed and repeating calls on the frame loop. A timer whose callback has lost its owner calls nothing, and the
// loading scene destroys all timers at every scene change.
//
//   Timer::DelayCallBack(0.3f, {this, [this] { Burst(); }});
#pragma once

#include <string>

#include "engine/core/callback.h"
#include "framework/args.h"

namespace mirvo {

using TimerCallBack = Callback<const Args&>;

struct TimerEvent : Tracked {
  static constexpr int kOnce = 0;
  static constexpr int kForever = -1;

  /// Without a name of its own, a timer goes by a serial number.
  std::string m_timerName;
  /// `kOnce`, `kForever` or the number of calls.
  int m_repeatCount = kOnce;
  int m_currentRepeat = 0;
  bool m_isIgnoreTimeScale = false;
  TimerCallBack m_callBack;
  Args m_objs;
  float m_timerSpace = 0;
  /// Seconds since the start or the last call.
  float m_currentTimer = 0;
  /// Finished or destroyed; the timer itself goes at the end of the next step.
  bool m_isStop = false;
};

/// What a timer may have beside its time and its callback.
struct TimerOptions {
  bool isIgnoreTimeScale = false;
  /// For an interval timer: how many calls it makes, `TimerEvent::kOnce` being one and `kForever` any number.
  int callBackCount = TimerEvent::kForever;
  std::string timerName;
  Args objs;
};

class Timer {
 public:
  using Options = TimerOptions;

  /// Joins the application's update list.
  static void Init();

  static Ref<TimerEvent> DelayCallBack(float delayTime, TimerCallBack callBack, Options options = {});
  /// Calls at most once a frame; the part of a frame beyond the interval is dropped.
  static Ref<TimerEvent> CallBackOfIntervalTimer(float spaceTime, TimerCallBack callBack, Options options = {});

  static bool GetIsExistTimer(std::string_view timerName);
  /// Throws when no live timer has the name.
  static Ref<TimerEvent> GetTimer(std::string_view timerName);

  /// With `isCallBack`, the timer makes its call once more first.
  static void DestroyTimer(Ref<TimerEvent> timer, bool isCallBack = false);
  static void DestroyTimer(std::string_view timerName, bool isCallBack = false);
  static void DestroyAllTimer(bool isCallBack = false);

  static void ResetTimer(Ref<TimerEvent> timer);
  static void ResetTimer(std::string_view timerName);

 private:
  static Ref<TimerEvent> AddTimer(float spaceTime, int repeatCount, TimerCallBack callBack, Options options);
  static void Update();
};

}  // namespace mirvo
