// One run of the game, as a host sees it. The desktop host, the driver and the tests each make an `Engine`, feed it
// input and call `Step` once a frame. There is one at a time, and everything of the run ends with it.
#pragma once

#include <string>

#include "engine/application.h"

namespace mirvo {

class DrawList;

class Engine {
 public:
  explicit Engine(Device device);
  /// Tells the components that the application quits, then destroys them.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Loads the first scene and runs the start-up hooks. Throws when the scene can't be loaded.
  void Boot(const std::string& firstScene);

  /// Runs one frame that covers `realSeconds`, and draws it into `drawList` when there is one.
  void Step(double realSeconds, DrawList* drawList = nullptr);

  void Resize(glm::ivec2 screen);
  /// The application goes to the background, or comes back. The host runs no frames in between.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  void SetFocused(bool focused);

 private:
  void RunFixedSteps();

  double nextFixedStep_ = 0;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace mirvo
