/*
 * Checks the queue that carries work to the thread that drains it, when a task throws, and when
 * another thread is still posting as the queue goes.
 */
#include "engine/core/main_thread_queue.h"

#include <thread>

#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using MainThreadQueueTest = EngineTest;

TEST_F(MainThreadQueueTest, AnExceptionLeavesTheRestForTheNextDrain) {
  MainThreadQueue queue;
  std::string ran;
  queue.Post([&] { ran += 'a'; });
  queue.Post([] { throw std::runtime_error("broken"); });
  // The throw before it ends the first drain, so this task waits for the second, which also runs
  // what the task posts.
  queue.Post([&] { queue.Post([&] { ran += 'b'; }); });
  queue.Drain();
  EXPECT_EQ(ran, "a");
  EXPECT_THAT(TakeErrors(), ElementsAre("====== actionQueue error: broken"));
  queue.Drain();
  EXPECT_EQ(ran, "ab");

  queue.Post([&] { ran += 'c'; });
  queue.Clear();
  queue.Drain();
  EXPECT_EQ(ran, "ab");
}

TEST_F(MainThreadQueueTest, KeepsAWorkersOrderAndMayGoWhileItPosts) {
  int next = 0;
  std::optional<MainThreadQueue> queue(std::in_place);
  const std::jthread worker([&next, sender = queue->GetSender()](const std::stop_token& stop) {
    for (int number = 0; !stop.stop_requested(); ++number) {
      sender.Post([&next, number] { EXPECT_EQ(next++, number); });
      std::this_thread::yield();
    }
    // Stop is requested only when the worker is destroyed, after the queue's reset, so this post
    // reaches no queue and must never run.
    sender.Post([] { FAIL(); });
  });
  while (next < 100) queue->Drain();
  queue.reset();
}

}  // namespace
}  // namespace mirvo
