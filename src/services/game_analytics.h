// The game-analytics service, which measures how long and how often the game is played once it has been started. The
// local one measures nothing.
#pragma once

#include <memory>

namespace mirvo {

class GameAnalytics {
 public:
  static std::unique_ptr<GameAnalytics> MakeLocal();
  virtual ~GameAnalytics() = default;

  virtual void Initialize() = 0;
};

}  // namespace mirvo
