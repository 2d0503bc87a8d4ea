// Plays the real game without a window, on a simulated clock and as fast as it can. `mirvo-drive`, whole-game tests and
// the other tools all use one. It touches the game only as a player does, through pointer events and keys; screen.h
// tells what there is to see. What can't be done throws `std::runtime_error`.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/frame_times.h"
#include "driver/scratch_folder.h"
#include "engine/core/logger.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "host/launch.h"

namespace mirvo {

struct FrameStats {
  FrameTimes times;
  int maxDrawCalls = 0;
};

class Driver {
 public:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr double kUntilSeconds = 120;
  static constexpr double kDragSeconds = 0.25;

  /// Starts the game and runs its first frame. Without a data folder it gets a scratch one, and without a clock the
  /// present time.
  explicit Driver(Launch launch);

  /// Whether every frame also builds its draw list.
  bool drawsFrames = false;
  /// Called after each frame that runs, with its processor time in milliseconds.
  std::function<void(double)> onFrame;
  /// Called as each run starts, before its first scene boots, where a command may put a service of its own in place.
  std::function<void()> onStart;
  /// Called before each frame that runs, once the requests under way have answered.
  std::function<void()> beforeFrame;

  // Time. In the background, and after the game has quit, only the device clock moves.
  void RunFrame();
  void RunSeconds(double seconds);
  /// Answers whether the condition came to hold in time. Runs no frame when it holds already.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = kUntilSeconds);

  // Input, in pixels from the top left. One frame each.
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release();
  void Wheel(Vec2 point, float notches);
  void PressKey(Key key);
  /// Replaces the text of the input field that has the focus.
  void Type(std::string_view text);

  /// Two frames.
  void TapAt(Vec2 point);
  /// Taps the control that `FindControl` finds, and gives the game 0.3 s to react.
  void Tap(std::string_view what);
  /// The same where the control may be gone, as a request that other players have filled: answers whether it tapped.
  bool TapIfThere(std::string_view what);
  /// Moves for that long, at least one frame, and lets go at full speed.
  void Drag(Vec2 from, Vec2 to, double seconds = kDragSeconds);

  // The device.
  void SetPaused(bool paused);
  void Resize(glm::ivec2 screen);
  /// Quits the normal way and starts again on the same data folder, with the clock going on and the next seed.
  void Restart();
  /// Ends the run as a kill would, and starts again like `Restart`: only what was on disk at that moment survives.
  void Kill();
  void Screenshot(const std::string& file);

  /// The errors and exceptions logged since `ClearErrors`.
  std::vector<std::string> Errors() const;
  void ClearErrors();
  /// Of the frames since the last call.
  FrameStats TakeStats() { return std::exchange(stats_, {}); }

 private:
  void Start();
  bool IsRunning() const;
  void RequireRunning() const;
  void AwaitBackgroundWork();

  Launch launch_;
  std::optional<ScratchFolder> scratchData_;
  mutable std::mutex errorsMutex_;
  std::vector<std::string> errors_;
  LogHook errorHook_;
  /// After what it needs while it quits.
  std::optional<Engine> engine_;
  DrawList drawList_;
  FrameStats stats_;
  Vec2 pointer_{0, 0};
  bool requestOverdue_ = false;
};

}  // namespace mirvo
