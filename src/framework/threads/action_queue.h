// How the components of the team feature take the cloud database's answers onto the main thread. Each holds one queue,
// drains it in its per-frame step, and wraps the answers of its requests with `HandOver`:
//
//   database.Get(path, queue_.HandOver([this](CloudOutcome outcome, CloudSnapshot team) { Show(team); }));
//
// The worker only puts the call, with what it was given, on the queue; the call itself runs in the drain, where it may
// touch the component and the rest of the game. Once the holder is gone, whatever still comes for it is dropped.
#pragma once

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/main_thread_queue.h"

namespace mirvo {

class ActionQueue {
 public:
  /// May be kept on any thread and outlive the queue, after which it drops what it is given.
  using Handle = MainThreadQueue::Sender;

  /// Any thread: appends under the queue's lock.
  void EnqueueAction(std::function<void()> action) const { actions_.Post(std::move(action)); }
  Handle GetHandle() const { return actions_.GetSender(); }

  /// A call for a worker that puts `answer`, with the values that it is called with, on this queue.
  template <class Answer>
  auto HandOver(Answer answer) const {
    return [handle = GetHandle(), answer = std::move(answer)](auto&&... values) {
      handle.Post([answer, values = std::make_tuple(static_cast<std::decay_t<decltype(values)>>(
                               std::forward<decltype(values)>(values))...)]() mutable {
        std::apply(answer, std::move(values));
      });
    };
  }

  /// Main thread, once a frame: runs the actions in the order in which they came, each outside the lock, until none is
  /// left. One that throws is logged and dropped, and those behind it wait for the next frame.
  void Drain() { actions_.Drain("====== actionQueue error: "); }
  /// Drops what waits.
  void Clear() { actions_.Clear(); }

 private:
  MainThreadQueue actions_;
};

}  // namespace mirvo
