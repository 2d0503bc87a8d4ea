// A token that is held while a database or HTTP request is under way. Tools and tests run frames much faster than real
// time, so they wait for all tokens to go before the next frame; the game itself never waits.
#pragma once

namespace mirvo {

/// Take it on the thread that starts the request, and keep it until the answer has been handed over. A copy counts too,
/// so a job may capture one by value.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions): a move is a copy, since both must count.
class BackgroundWork {
 public:
  BackgroundWork();
  BackgroundWork(const BackgroundWork&) : BackgroundWork() {}
  BackgroundWork& operator=(const BackgroundWork&) = default;
  ~BackgroundWork();

  /// Blocks until no token is left, or for `realSeconds`. Answers whether none is left.
  static bool WaitUntilIdle(double realSeconds);
};

}  // namespace mirvo
