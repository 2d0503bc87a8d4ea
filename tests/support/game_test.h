// The fixture of tests that need the whole game: an engine that has booted into the start scene and run one frame.
#pragma once

#include "support/engine_test.h"

namespace mirvo {

class GameTest : public EngineTest {
 protected:
  GameTest() { Boot(); }

  /// Quits and starts the game again on the same data folder, with whatever the test changed in `device`.
  void Restart() {
    EngineTest::Restart();
    Boot();
  }

 private:
  void Boot() {
    engine->Boot("MainScene");
    RunFrames(1);
  }
};

}  // namespace mirvo
