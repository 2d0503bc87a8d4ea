/*
 * Exercises ActionQueue, which takes callables on any thread and runs them, in order, on the
 * thread that calls Drain. Workers reach it through EnqueueAction, or through the callable that
 * HandOver returns, which queues a call to the wrapped function with its arguments. The tests
 * cover order and thread, an action that throws, a queue destroyed before an answer arrives, and
 * adding while draining.
 */
#include "framework/threads/action_queue.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/core/logger.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ActionQueue, RunsWhatWorkersHandOverInOrderAndOnlyInTheDrain) {
  ActionQueue queue;
  std::vector<std::string> ran;
  const auto answer = queue.HandOver(
      [&](int request, const std::string& text) { ran.push_back(std::to_string(request) + " " + text); });
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> threads;
  std::thread([&] {
    answer(1, "first");
    queue.EnqueueAction([&] { threads.push_back(std::this_thread::get_id()); });
    answer(2, "second");
  }).join();
  // The worker has been joined by now, so an empty list shows that answering only queued the work.
  EXPECT_THAT(ran, IsEmpty());

  queue.Drain();
  EXPECT_THAT(ran, ElementsAre("1 first", "2 second"));
  EXPECT_THAT(threads, ElementsAre(main));
}

TEST(ActionQueue, AnActionThatThrowsIsLoggedAndEndsTheFramesDrain) {
  ActionQueue queue;
  std::vector<std::string> logged;
  const LogHook hook(LogHook::Hears::AllFaults, [&](const LogMessage& message) { logged.push_back(message.text); });
  std::vector<int> ran;
  int thrown = 0;
  queue.EnqueueAction([&] { ran.push_back(1); });
  queue.EnqueueAction([&] {
    ++thrown;
    throw std::runtime_error("no such team");
  });
  queue.EnqueueAction([&] { ran.push_back(3); });

  // This drain stops at the second action. The throwing one is already off the queue, so the next
  // drain starts at the third and `thrown` stays 1.
  queue.Drain();
  EXPECT_THAT(ran, ElementsAre(1));
  EXPECT_THAT(logged, ElementsAre("====== actionQueue error: no such team"));
  queue.Drain();
  EXPECT_THAT(ran, ElementsAre(1, 3));
  EXPECT_EQ(thrown, 1);
}

TEST(ActionQueue, WhatComesForAHolderThatIsGoneIsDropped) {
  struct Window {
    ActionQueue queue;
    int shown = 0;
  };
  auto window = std::make_unique<Window>();
  const auto team = std::make_shared<std::string>("Kiwis");
  // The callback holds a raw pointer that dangles after the reset below, so running it late would
  // touch a destroyed window.
  const auto answer = window->queue.HandOver([held = window.get(), team] { held->shown++; });
  window->queue.EnqueueAction([team] {});
  window.reset();

  // Neither the action that waited nor the late answer is kept, let alone run.
  std::thread([&] { answer(); }).join();
  // The two owners are the local `team` and the callback inside `answer`. A waiting action or a
  // late answer that was kept would make it at least 3.
  EXPECT_EQ(team.use_count(), 2);
}

TEST(ActionQueue, TakesActionsFromManyThreadsWhileItDrains) {
  ActionQueue queue;
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::vector<int>> ran(kThreads);
  std::atomic<int> left = kThreads * kEach;
  std::vector<std::jthread> workers;
  workers.reserve(kThreads);
  for (int thread = 0; thread < kThreads; ++thread) {
    workers.emplace_back([&, thread] {
      for (int action = 0; action < kEach; ++action) {
        queue.EnqueueAction([&, thread, action] {
          // No lock is needed, since actions run on the draining thread and the workers only
          // enqueue.
          ran[thread].push_back(action);
          --left;
        });
      }
    });
  }
  while (left > 0) queue.Drain();
  workers.clear();
  queue.Drain();

  for (const std::vector<int>& actions : ran) {
    ASSERT_EQ(actions.size(), kEach);
    // Order is promised within one worker's actions; those of different workers may interleave.
    EXPECT_TRUE(std::is_sorted(actions.begin(), actions.end()));
  }
}

}  // namespace
}  // namespace mirvo
