/*
 * Runs coroutines that pause between frames. `Start` runs a routine at once up to its first wait,
 * and the scheduler's `Resume` passes carry it on once that wait is over. Only the innermost
 * routine of a chain is ever resumed: awaiting another routine moves `innermost` down to it, and
 * its end moves `innermost` back to the caller. All promises of a chain share one `RunningRoutine`
 * through `running_`, which is where a wait is stored.
 */
#include "engine/scene/routine.h"

#include "engine/core/logger.h"
#include "engine/core/time.h"
#include "engine/scene/routine_scheduler.h"

namespace mirvo {

bool Wait::IsOver() const {
  switch (kind_) {
    case Kind::GameTime: return Time::Reached(moment_);
    case Kind::RealTime: return Time::RealReached(moment_);
    case Kind::Condition: return condition_();
    case Kind::EndOfFrame: break;
  }
  return true;
}

Wait Seconds(float gameSeconds) { return {Wait::Kind::GameTime, Time::Now() + gameSeconds}; }
Wait RealSeconds(float seconds) { return {Wait::Kind::RealTime, Time::RealNow() + seconds}; }
// The moment is already reached when this returns; the `waitFrame` test in the scheduler is what
// holds the routine until the next frame.
Wait NextFrame() { return Seconds(0); }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0}; }
Wait Until(std::function<bool()> condition) { return Wait(std::move(condition)); }

void Routine::promise_type::WaitFor(Wait wait) {
  running_->wait = std::move(wait);
  running_->waitFrame = Time::Frame();
  // Ends the loop in `RunningRoutine::Resume`, which would otherwise run straight past the wait.
  running_->waiting = true;
}

void Routine::await_suspend(Handle caller) {
  promise_type& promise = handle_.promise();
  promise.caller_ = caller;
  promise.running_ = caller.promise().running_;
  // Nothing is resumed here. Control returns to the loop in `RunningRoutine::Resume`, which finds
  // the new innermost routine and runs it.
  promise.running_->innermost = handle_;
}

void Routine::await_resume() const {
  if (handle_.promise().failure_) std::rethrow_exception(handle_.promise().failure_);
}

bool RoutineHandle::IsRunning() const { return running_ && !running_->stopped; }

void RoutineHandle::Stop() const {
  if (running_) running_->Stop();
}

namespace detail {

RunningRoutine::RunningRoutine(LifeId runner, Routine routine)
    : owner(runner), outermost(std::make_unique<Routine>(std::move(routine))), innermost(outermost->handle_) {
  innermost.promise().running_ = this;
}

void RunningRoutine::Resume() {
  executing = true;
  waiting = false;
  while (innermost && !waiting) {
    innermost.resume();
    // The first routine has no caller, so its end leaves `innermost` null and finishes the loop.
    if (innermost.done()) innermost = innermost.promise().caller_;
  }
  executing = false;
  // No caller awaits the outermost routine, so its stored exception is fetched here.
  if (!innermost) Guarded([this] { outermost->await_resume(); });
  if (!innermost || stopped) Stop();
}

void RunningRoutine::Stop() {
  stopped = true;
  // A coroutine must not be destroyed while it runs, so a stop from inside only sets the flag and
  // `Resume` calls again. Afterwards `innermost` may dangle: test `stopped` before using it.
  if (!executing) outermost.reset();
}

bool RunningRoutine::SubjectsAlive() const {
  for (Routine::Handle link = innermost; link; link = link.promise().caller_) {
    const LifeId subject = link.promise().subject_;
    if (subject.Assigned() && !subject.Alive()) return false;
  }
  return true;
}

RoutineHandle RoutineScheduler::Start(LifeId owner, Routine routine) {
  RunningRoutine* running = routines_.emplace_back(std::make_unique<RunningRoutine>(owner, std::move(routine))).get();
  running->Resume();
  return RoutineHandle(running);
}

void RoutineScheduler::StopAllOf(LifeId owner) {
  // By index: destroying a routine's locals may start another routine.
  for (std::size_t index = 0, count = routines_.size(); index < count; ++index) {
    if (routines_[index]->owner == owner) routines_[index]->Stop();
  }
}

void RoutineScheduler::Resume(bool endOfFrame) {
  for (std::size_t index = 0, count = routines_.size(); index < count; ++index) {
    RunningRoutine& routine = *routines_[index];
    if (routine.stopped || routine.wait.IsEndOfFrame() != endOfFrame) continue;
    // A wait begun earlier in this frame is not due yet, even if its moment has come. End-of-frame
    // waits are exempt, as they end in the frame they began in.
    if (!endOfFrame && routine.waitFrame == Time::Frame()) continue;
    bool due = false;
    if (!routine.SubjectsAlive() || !Guarded([&] { due = routine.wait.IsOver(); })) {
      routine.Stop();
    } else if (due && !routine.stopped) {
      routine.Resume();
    }
  }
  // Erased only after the walk, so indices stay valid during it.
  std::erase_if(routines_, [](const auto& routine) { return routine->stopped; });
}

}  // namespace detail
}  // namespace mirvo
