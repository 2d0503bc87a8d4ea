#include "engine/core/background_work.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace mirvo {
namespace {

// Not per run: worker threads use it, and it returns to zero by itself.
struct Tokens {
  std::mutex mutex;
  std::condition_variable idle;
  int count = 0;
};

Tokens& AllTokens() {
  static Tokens tokens;
  return tokens;
}

}  // namespace

BackgroundWork::BackgroundWork() {
  const std::scoped_lock lock(AllTokens().mutex);
  ++AllTokens().count;
}

BackgroundWork::~BackgroundWork() {
  const std::scoped_lock lock(AllTokens().mutex);
  if (--AllTokens().count == 0) AllTokens().idle.notify_all();
}

bool BackgroundWork::WaitUntilIdle(double realSeconds) {
  std::unique_lock lock(AllTokens().mutex);
  return AllTokens().idle.wait_for(lock, std::chrono::duration<double>(realSeconds),
                                   [] { return AllTokens().count == 0; });
}

}  // namespace mirvo
