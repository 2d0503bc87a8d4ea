/*
 * Runs the desktop host on SDL's dummy drivers with a scene of one component, which acts as both
 * player and system. Its routine pushes SDL events, changes the resolution and raises a signal,
 * while its callbacks note in a static list what comes through the engine. The test compares that
 * list in order, so an extra note fails it just as a missing one does.
 */
#include "host/desktop.h"

#include <csignal>

#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "host/sdl.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

void Push(SDL_Event event) { SDL_PushEvent(&event); }

/// Plays the player and the system from inside the running game, and notes what reaches it.
class DesktopProbe : public Component {
 public:
  /// Outlasts the run, whose end is noted too.
  static inline std::vector<std::string> heard;

 private:
  template <class... Args>
  static void Note(fmt::format_string<Args...> format, Args&&... args) {
    heard.push_back(fmt::format(format, std::forward<Args>(args)...));
  }

  void Start() override { StartRoutine(Play()); }

  Routine Play() {
    Note("screen {}x{}", Screen::Width(), Screen::Height());
    // Must leave no note: the expected list holds a single press, that of the left button.
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 1, .y = 1}});
    // The 800x400 window shows a 300x400 screen in its middle, so (800 - 300) / 2 = 250 pixels lie
    // to its left and x 260 arrives as 10. The heights agree, so y stays 30.
    Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 260, .y = 30}});
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
    // A held key repeats, and the repeat must not give a second "Back".
    Push({.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_ESCAPE}}});
    SDL_SetClipboardText("gift");
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_v, .mod = KMOD_LCTRL}}});
    // Gives the queued events time to reach Update, so that their notes come before those of the
    // new size.
    co_await Seconds(0.001f);

    Screen::SetResolution({432, 768}, false);
    co_await NextFrame();
    co_await NextFrame();
    Note("screen {}x{}", Screen::Width(), Screen::Height());

    Push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}});
    Push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_RESTORED}});
    // The signal's default action would end the process at once. The note "quit" at the end shows
    // that the run closes through the component's callbacks instead.
    std::raise(SIGTERM);
  }

  void Update() override {
    if (const PointerState& finger = Input::Pointer(); finger.pressed) {
      Note("press {},{}", finger.screen.x, finger.screen.y);
    }
    for (const Keystroke& stroke : Input::Keystrokes()) {
      // A stroke without a named key carries text, which is how the pasted "gift" arrives in one
      // piece.
      Note("{}", stroke.key ? EnumName(*stroke.key) : stroke.text);
    }
  }

  void OnApplicationPause(bool paused) override { Note("paused {}", paused); }
  void OnApplicationQuit() override { Note("quit"); }
};
MIRVO_COMPONENT(DesktopProbe);

using DesktopTest = EngineTest;

TEST_F(DesktopTest, AWideWindowPassesOnInputTakesANewSizePausesAndQuitsNormallyOnASignal) {
  engine.reset();
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
  WriteResource("Scenes/Probe.xml", "<DesktopProbe/>");
  device.screen = {800, 400};
  // The list is static, so a repeated run in the same process would otherwise still hold the
  // earlier notes.
  DesktopProbe::heard.clear();

  RunOnDesktop({device, "Probe"});
  EXPECT_THAT(DesktopProbe::heard, ::testing::ElementsAre("screen 300x400", "press 10,30", "Back", "gift",
                                                          "screen 432x768", "paused true", "paused false", "quit"));
}

}  // namespace
}  // namespace mirvo
