// Cooperative routines: coroutines that wait for time or for a condition between frames.
//
//   Routine Chest::Open(int prize) {
//     lid->Play("open");
//     co_await Seconds(0.4f);
//     co_await Reveal(prize);  // Another routine, run to its end.
//   }
//
// `Component::StartRoutine` runs one. A routine takes its arguments by value, and a capturing lambda is never one,
// since references and captures die before it does.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/ref.h"

namespace mirvo {

/// What a suspended routine waits for. Every wait but `EndOfFrame` lasts at least until the next frame.
class Wait {
 public:
  enum class Kind { GameTime, RealTime, Condition, EndOfFrame };

  Wait() = default;
  Wait(Kind kind, double moment) : kind_(kind), moment_(moment) {}
  explicit Wait(std::function<bool()> condition) : kind_(Kind::Condition), condition_(std::move(condition)) {}

  bool await_ready() const { return kind_ == Kind::Condition && condition_(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    routine.promise().WaitFor(std::move(*this));
  }
  void await_resume() const {}

  bool IsEndOfFrame() const { return kind_ == Kind::EndOfFrame; }
  bool IsOver() const;

 private:
  Kind kind_ = Kind::GameTime;
  double moment_ = 0;
  std::function<bool()> condition_;
};

Wait Seconds(float gameSeconds);
Wait RealSeconds(float seconds);
Wait NextFrame();
/// Until this frame has been drawn.
Wait EndOfFrame();
/// Asks once a frame; does not wait at all when the condition holds already. Capture only `this`, numbers and `Ref`s
/// by value, and the routine's locals by reference: GCC 12 destroys other captures in a `co_await` twice.
Wait Until(std::function<bool()> condition);

namespace detail {
struct RunningRoutine;
}

class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  class promise_type {
   public:
    promise_type() = default;
    /// A member routine also ends with the object it is a member of, whichever component runs it.
    template <class Self, class... Args>
    requires std::derived_from<std::remove_cvref_t<Self>, Tracked>
    explicit promise_type(Self& self, Args&...) : subject_(self.Life()) {}

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure_ = std::current_exception(); }
    void WaitFor(Wait wait);

   private:
    friend class Routine;
    friend struct detail::RunningRoutine;
    detail::RunningRoutine* running_ = nullptr;
    Handle caller_;
    LifeId subject_;
    std::exception_ptr failure_;
  };

  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const { return false; }
  void await_suspend(Handle caller);
  void await_resume() const;

 private:
  friend struct detail::RunningRoutine;
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

/// A started routine. It may be kept past the routine's end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Ref<detail::RunningRoutine> running) : running_(running) {}

  bool IsRunning() const;
  /// From inside the routine itself, this takes effect at its next wait.
  void Stop() const;

 private:
  Ref<detail::RunningRoutine> running_;
};

}  // namespace mirvo
