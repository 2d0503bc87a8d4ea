/*
 * Runs the engine in an SDL window. A single loop empties the event queue, then either waits,
 * while the engine is paused, or steps the engine and presents the draw list that it filled.
 * Window events drive pause and focus, and input is posted only while the engine is not paused.
 * The window is declared before the engine, so it is made first and destroyed last.
 */
#include "host/desktop.h"

#include <chrono>
#include <thread>

#include "engine/core/logger.h"
#include "engine/engine.h"
#include "host/desktop_input.h"
#include "host/game_window.h"
#include "host/mixer.h"

namespace mirvo {
namespace {

/// After a stall or a pause the game goes on from where it stood, rather than leaping ahead.
constexpr double kLongestFrameSeconds = 0.1;
/// Our own pace stays a little ahead of the display's, so that it only counts where the driver does not wait.
constexpr double kLeadOverDisplay = 1.02;
constexpr int kPausedWaitMilliseconds = 100;

class FrameClock {
 public:
  /// Seconds since the last call.
  double Tick() {
    // The previous time is swapped for the present one, so calls 16 ms apart give 0.016, while a
    // stall of 3 seconds gives 0.1.
    const Moment before = std::exchange(lastTick_, Now());
    return std::min((lastTick_ - before).count(), kLongestFrameSeconds);
  }

  void WaitForNextFrame(double framesPerSecond) {
    // The next time is counted from the last one planned, not from when the sleep ended, so that
    // small oversleeps don't add up. After a frame that overran, `Now()` is the larger, and the
    // lost time is not made up by a burst of frames.
    nextFrame_ = std::max(nextFrame_ + Duration(1 / framesPerSecond), Now());
    std::this_thread::sleep_until(nextFrame_);
  }

 private:
  using Duration = std::chrono::duration<double>;
  using Moment = std::chrono::time_point<std::chrono::steady_clock, Duration>;
  static Moment Now() { return std::chrono::steady_clock::now(); }

  Moment lastTick_ = Now();
  Moment nextFrame_ = lastTick_;
};

class Desktop {
 public:
  explicit Desktop(const Device& device) : window_(device.productName, device.screen), engine_(device) {}

  void Run(const std::string& firstScene) {
    engine_.Resize(window_.ScreenSize());
    engine_.Boot(firstScene);
    for (HandleEvents(); !Application::QuitRequested(); HandleEvents()) {
      SetKeepAwake(Application::KeepAwake() && !engine_.IsPaused());
      if (engine_.IsPaused()) {
        // With a null event SDL leaves what arrives in the queue, where `HandleEvents` finds it.
        // The timeout lets the loop look at the quit request even when nothing arrives.
        SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
      } else {
        RunFrame();
      }
    }
  }

 private:
  void HandleEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) {  // The close button, and also SIGINT and SIGTERM.
        Application::Quit();
      } else if (event.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(event.window);
      } else if (!engine_.IsPaused()) {
        PostInput(event, window_);
      }
    }
  }

  void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_MINIMIZED: return engine_.SetPaused(true);
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: return engine_.SetPaused(false);
      case SDL_WINDOWEVENT_FOCUS_GAINED: return engine_.SetFocused(true);
      case SDL_WINDOWEVENT_FOCUS_LOST: return engine_.SetFocused(false);
      default: return;
    }
  }

  void RunFrame() {
    if (const auto wish = Screen::TakeResolutionWish()) window_.Resize(wish->size, wish->fullScreen);
    // Comparing sizes catches the player dragging the window's edge as well as a wish granted just
    // above.
    if (const glm::ivec2 size = window_.ScreenSize(); size != Application::ThisDevice().screen) engine_.Resize(size);
    engine_.Step(clock_.Tick(), &drawList_);
    window_.Show(drawList_);
    clock_.WaitForNextFrame(FrameRate());
  }

  double FrameRate() const {
    const int target = Application::TargetFrameRate();
    const int display = window_.RefreshRate();
    // On a 60 Hz display a target of 30 gives 30, while a target of 0, or of 60 and more, gives
    // 61.2.
    return target > 0 && target < display ? target : display * kLeadOverDisplay;
  }

  /// SDL ignores a call that changes nothing.
  static void SetKeepAwake(bool keepAwake) { keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

  GameWindow window_;
  Engine engine_;
  DrawList drawList_;
  FrameClock clock_;
};

}  // namespace

void RunOnDesktop(const Launch& launch) {
  if (launch.device.dataFolder.empty()) throw std::runtime_error("there is no home folder; name one with --data DIR");
  const LogHook faults(LogHook::Hears::AllFaults, [](const LogMessage& message) {
    fmt::print(stderr, "{}: {}\n", EnumName(message.type), message.text);
  });
  Device device = launch.device;
  device.audio = OpenMixer();
  Desktop(device).Run(launch.firstScene);
}

}  // namespace mirvo
