// Hands work from any thread to the main thread. A component keeps a queue as a member and drains it in `Update`;
// whatever answers on another thread gets a `Sender`:
//
//   request.OnAnswer([this, queue = queue_.GetSender()](Team team) { queue.Post([this, team] { Show(team); }); });
//
// The actions die with the queue, so they may capture the `this` of its holder.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace mirvo {

class MainThreadQueue {
  struct Actions;

 public:
  /// May be copied to any thread and outlive the queue, after which it drops what it is given.
  class Sender {
   public:
    void Post(std::function<void()> action) const;

   private:
    friend class MainThreadQueue;
    std::weak_ptr<Actions> actions_;
  };

  MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;
  ~MainThreadQueue() = default;

  Sender GetSender() const;
  void Post(std::function<void()> action) const { GetSender().Post(std::move(action)); }

  /// Runs the actions in order until none is left, those posted meanwhile too. An exception is logged after
  /// `errorPrefix` and leaves the rest for the next call.
  void Drain(std::string_view errorPrefix = "====== actionQueue error: ");
  void Clear();

 private:
  std::shared_ptr<Actions> actions_;
};

}  // namespace mirvo
