/*
 * The queue owns the block of waiting actions and senders only watch it, so a post after the
 * queue's end finds nothing to lock and is dropped. Draining takes one action at a time and runs
 * it unlocked.
 */
#include "engine/core/main_thread_queue.h"

#include <deque>
#include <mutex>
#include <optional>

#include "engine/core/logger.h"

namespace mirvo {

// No action is run or destroyed under the lock, since either may post another.
struct MainThreadQueue::Actions {
  std::mutex mutex;
  std::deque<std::function<void()>> waiting;

  std::optional<std::function<void()>> TakeOldest() {
    const std::scoped_lock lock(mutex);
    if (waiting.empty()) return std::nullopt;
    std::function<void()> oldest = std::move(waiting.front());
    waiting.pop_front();
    return oldest;
  }
};

void MainThreadQueue::Sender::Post(std::function<void()> action) const {
  if (const std::shared_ptr<Actions> actions = actions_.lock()) {
    const std::scoped_lock lock(actions->mutex);
    actions->waiting.push_back(std::move(action));
  }
}

MainThreadQueue::MainThreadQueue() : actions_(std::make_shared<Actions>()) {}

MainThreadQueue::Sender MainThreadQueue::GetSender() const {
  Sender sender;
  sender.actions_ = actions_;
  return sender;
}

void MainThreadQueue::Drain(std::string_view errorPrefix) {
  while (const auto action = actions_->TakeOldest()) {
    // The failed action has already been taken out, so the next call starts with the one after it.
    if (!Guarded(*action, errorPrefix)) return;
  }
}

void MainThreadQueue::Clear() {
  // Each action dies here, after the lock is released.
  while (actions_->TakeOldest()) {
  }
}

}  // namespace mirvo
