/*
 * Drives delayed and repeating callbacks from the application's update list. Timers live in one
 * per-run list: adding appends to it, `Update` advances the timers and calls those that are due,
 * and destroying only marks them until `Update` erases them. Lookups by name pass over marked
 * timers. `Init` has to run before a timer can advance.
 */
#include "framework/events/timer.h"

#include <memory>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "framework/app/application_manager.h"

namespace mirvo {
namespace {

/// Callbacks add and destroy timers during a walk, so a timer is only marked as stopped, and removed after the walk.
struct Timers {
  // Held by pointer, so that a timer keeps its address when a callback appends and the vector
  // reallocates; `Update` holds a reference across that call.
  std::vector<std::unique_ptr<TimerEvent>> m_timers;
  int made = 0;
};

// The null test comes first, so callers may pass an empty reference and get false.
bool IsLive(Ref<TimerEvent> timer) { return timer && !timer->m_isStop; }

void Call(const TimerEvent& timer) {
  // An exception from the callback ends here, so `Update` still counts the call and goes on to the
  // next timer.
  Guarded([&] { timer.m_callBack(timer.m_objs); });
}

/// The live timers with a name, or all of them.
std::vector<Ref<TimerEvent>> LiveTimers(std::optional<std::string_view> name = {}) {
  // A separate list, so that callbacks may add timers while the caller walks this one.
  std::vector<Ref<TimerEvent>> live;
  for (const auto& timer : PerRun<Timers>().m_timers) {
    if (!timer->m_isStop && (!name || timer->m_timerName == *name)) live.emplace_back(timer.get());
  }
  return live;
}

void Stop(const std::vector<Ref<TimerEvent>>& timers, bool isCallBack) {
  for (const Ref<TimerEvent>& timer : timers) {
    // Asked again for each timer, since the callback of an earlier one may have destroyed it.
    if (isCallBack && IsLive(timer)) Call(*timer);
    timer->m_isStop = true;
  }
}

}  // namespace

void Timer::Init() { ApplicationManager::Callbacks().s_OnApplicationUpdate.Add(&Timer::Update); }

Ref<TimerEvent> Timer::DelayCallBack(float delayTime, TimerCallBack callBack, Options options) {
  return AddTimer(delayTime, TimerEvent::kOnce, std::move(callBack), std::move(options));
}

Ref<TimerEvent> Timer::CallBackOfIntervalTimer(float spaceTime, TimerCallBack callBack, Options options) {
  // Read before `options` is moved from, because the arguments of a call are evaluated in no fixed
  // order.
  const int count = options.callBackCount;
  return AddTimer(spaceTime, count, std::move(callBack), std::move(options));
}

Ref<TimerEvent> Timer::AddTimer(float spaceTime, int repeatCount, TimerCallBack callBack, Options options) {
  auto& timers = PerRun<Timers>();
  TimerEvent& timer = *timers.m_timers.emplace_back(std::make_unique<TimerEvent>());
  // The counter rises before use, so the first unnamed timer is "1". Named timers do not advance
  // it.
  timer.m_timerName = options.timerName.empty() ? std::to_string(++timers.made) : std::move(options.timerName);
  timer.m_repeatCount = repeatCount;
  timer.m_isIgnoreTimeScale = options.isIgnoreTimeScale;
  timer.m_callBack = std::move(callBack);
  timer.m_objs = std::move(options.objs);
  timer.m_timerSpace = spaceTime;
  return &timer;
}

bool Timer::GetIsExistTimer(std::string_view timerName) { return !LiveTimers(timerName).empty(); }

Ref<TimerEvent> Timer::GetTimer(std::string_view timerName) {
  const std::vector<Ref<TimerEvent>> named = LiveTimers(timerName);
  if (named.empty()) throw std::out_of_range(fmt::format("Get Timer  Exception not find ->{}<-", timerName));
  return named.front();
}

void Timer::DestroyTimer(Ref<TimerEvent> timer, bool isCallBack) {
  if (!IsLive(timer)) return Logger::Error("Timer DestroyTimer error: dont exist timer TimerEvent");
  Stop({timer}, isCallBack);
}

void Timer::DestroyTimer(std::string_view timerName, bool isCallBack) { Stop(LiveTimers(timerName), isCallBack); }

void Timer::DestroyAllTimer(bool isCallBack) {
  if (isCallBack) Stop(LiveTimers(), /*isCallBack=*/true);
  // Catches the timers that the callbacks of the first pass made, and stops them without a call.
  Stop(LiveTimers(), /*isCallBack=*/false);
}

void Timer::ResetTimer(Ref<TimerEvent> timer) {
  if (!IsLive(timer)) return Logger::Error("Timer ResetTimer error: dont exist timer TimerEvent");
  // Time and count both start over: a timer of 3 calls that has made 2, reset between frames,
  // makes 3 more.
  timer->m_currentTimer = 0;
  timer->m_currentRepeat = 0;
}

void Timer::ResetTimer(std::string_view timerName) {
  for (const Ref<TimerEvent>& timer : LiveTimers(timerName)) ResetTimer(timer);
}

void Timer::Update() {
  auto& timers = PerRun<Timers>().m_timers;
  // A timer that a callback makes is reached in the same walk.
  for (std::size_t index = 0; index < timers.size(); ++index) {
    TimerEvent& timer = *timers[index];
    if (timer.m_isStop) continue;
    timer.m_currentTimer += timer.m_isIgnoreTimeScale ? Time::RealDelta() : Time::Delta();
    // The added tolerance lets a sum of deltas that is a hair short of the interval count as due
    // in this frame.
    if (timer.m_currentTimer + Time::kRounding < timer.m_timerSpace) continue;
    Call(timer);
    // Only positive counts are counted up. `kOnce` is 0, so 0 == 0 stops the timer after its first
    // call; a count of 3 stops it when the third call brings the repeats to 3; `kForever` is -1,
    // which the repeats, staying at 0, do not reach.
    if (timer.m_repeatCount > 0) ++timer.m_currentRepeat;
    if (timer.m_currentRepeat == timer.m_repeatCount) timer.m_isStop = true;
    timer.m_currentTimer = 0;
  }
  std::erase_if(timers, [](const auto& timer) { return timer->m_isStop; });
}

}  // namespace mirvo
