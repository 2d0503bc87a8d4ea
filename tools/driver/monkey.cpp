#include "driver/monkey.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "driver/driver.h"
#include "driver/screen.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/input/hit_test.h"
#include "engine/ui/input_field.h"
#include "hub/level_scene.h"

namespace mirvo {
namespace {

constexpr std::uint64_t kStreamSalt = 0x6d6f6e6b6579;
constexpr float kLongestWait = 0.5f;
/// About a cell of the board, as a fraction of the screen's width.
constexpr float kSwipeLength = 0.11f;
constexpr float kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
/// How many moves go between two checks that the player can still leave.
constexpr int kLeaveEvery = 250;
/// Keys and taps that leaving may take, as a patient player would try them.
constexpr int kLeaveSteps = 12;
/// How long a scene may take to settle before it counts as stuck.
constexpr double kSettleSeconds = 5;
constexpr std::array kClockJumps{kMinute, kHour, kDay, 8 * kDay, -kHour, -kDay};
constexpr std::array kTexts{"",
                            "Ann",
                            "12345",
                            "  ",
                            "糖果 é",
                            "<color=#ff0000>'\"/..\\%s{}",
                            "A text that is a good deal longer than any field has room for"};

std::vector<std::string_view>& ForbiddenHandlers() {
  // The developers' test video logs its lack of a placement as an error, as it should.
  static std::vector<std::string_view> handlers{"LevelSceneExitGameWindow.ExitGame",
                                                "CDKWindow.OnClickButton:RewardVideo"};
  return handlers;
}

bool MayPress(Vec2 point) {
  const Ref<Object> hit = HitTest(point);
  return !hit ||
         std::ranges::none_of(ForbiddenHandlers(), [&](std::string_view handler) { return IsWiredTo(*hit, handler); });
}

std::string WhatIsAt(Vec2 point) {
  const Ref<Object> hit = HitTest(point);
  return fmt::format("{:.0f} {:.0f}{}", point.x, point.y, hit ? " on " + hit->name : "");
}

/// The scene's own screen: no window open, and in the hub its buttons acting. A level without a window may be
/// between moves or have its menu out; the board's own tests see to the rest.
bool IsAtScene() {
  if (!OpenWindows().empty()) return false;
  return !LevelScene::Instance || LevelScene::Instance->initEnd;
}

std::string DescribeScreen() {
  const std::vector<std::string> windows = OpenWindows();
  return fmt::format("{} with {}", Scenes::Current(), windows.empty() ? "no window" : Join(windows, ", "));
}

class Monkey {
 public:
  /// In this run of the game.
  int MovesMade() const { return made_; }

  /// Answers what it did, for a fault to name.
  std::string MakeMove(Driver& driver) {
    struct Move {
      int weight;
      std::string (Monkey::*make)(Driver&);
    };
    static constexpr Move kMoves[] = {
        {9, &Monkey::TapControl}, {3, &Monkey::TapAnywhere}, {4, &Monkey::Swipe},     {2, &Monkey::DragAnywhere},
        {2, &Monkey::UseKeys},    {1, &Monkey::Pause},       {1, &Monkey::JumpClock},
    };
    int total = 0;
    for (const Move& move : kMoves) total += move.weight;
    int lot = random_.Int(0, total);
    const Move* const move = std::ranges::find_if(kMoves, [&](const Move& each) { return (lot -= each.weight) < 0; });
    std::string made = (this->*move->make)(driver);
    ++made_;
    driver.RunSeconds(random_.Float(0, kLongestWait));
    return made;
  }

 private:
  template <class List>
  const auto& AnyOf(const List& list) {
    return list[random_.Int(0, static_cast<int>(list.size()))];
  }

  Vec2 AnyPoint() { return Screen::Size() * Vec2{random_.Float(), random_.Float()}; }

  static std::string Tap(Driver& driver, Vec2 point) {
    std::string what = "tap " + WhatIsAt(point);
    if (!MayPress(point)) return what + " (kept from)";
    driver.TapAt(point);
    return what;
  }

  std::string Drag(Driver& driver, std::string_view kind, Vec2 from, Vec2 to) {
    std::string what = fmt::format("{} from {} to {:.0f} {:.0f}", kind, WhatIsAt(from), to.x, to.y);
    if (!MayPress(from)) return what + " (kept from)";
    driver.Drag(from, to, random_.Float() * Driver::kDragSeconds);
    return what;
  }

  std::string TapControl(Driver& driver) {
    const std::vector<ReachableControl> controls = ReachableControls();
    return Tap(driver, controls.empty() ? AnyPoint() : AnyOf(controls).screen);
  }

  std::string TapAnywhere(Driver& driver) { return Tap(driver, AnyPoint()); }

  std::string Swipe(Driver& driver) {
    const Vec2 from = AnyPoint();
    const Vec2 direction = AnyOf(std::array<Vec2, 4>{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}});
    return Drag(driver, "swipe", from, from + direction * Screen::Size().x * kSwipeLength);
  }

  std::string DragAnywhere(Driver& driver) {
    const Vec2 from = AnyPoint();
    return Drag(driver, "drag", from, AnyPoint());
  }

  std::string UseKeys(Driver& driver) {
    if (InputField::Focused()) {
      const std::string_view text = AnyOf(kTexts);
      driver.Type(text);
      return fmt::format("type \"{}\"", text);
    }
    driver.PressKey(Key::Back);
    return "key back";
  }

  std::string Pause(Driver& driver) {
    const float away = random_.Float(0, kHour);
    driver.SetPaused(true);
    Clock::Shift(away);
    driver.SetPaused(false);
    return fmt::format("pause for {:.0f} s", away);
  }

  std::string JumpClock(Driver&) {
    const float jump = AnyOf(kClockJumps);
    Clock::Shift(jump);
    return fmt::format("clock {:+.0f} s", jump);
  }

  Random random_{Application::ThisDevice().seed ^ kStreamSalt};
  int made_ = 0;
};

/// The last control in tree order, which is on the topmost window or sheet, that `matches` its handler.
template <class Matches>
std::optional<Vec2> LastControl(Matches matches) {
  const std::vector<ReachableControl> controls = ReachableControls();
  for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
    if (matches(control->handler) && MayPress(control->screen)) return control->screen;
  }
  return std::nullopt;
}

std::optional<Vec2> CloseButton() {
  return LastControl([](std::string_view handler) {
    return handler.find("Close") != std::string_view::npos || handler.find("Cancel") != std::string_view::npos;
  });
}

std::optional<Vec2> TopControl() {
  return LastControl([](std::string_view) { return true; });
}

}  // namespace

void RunMonkey(Driver& driver, int moves, const std::string& traceFile) {
  std::ofstream trace;
  if (!traceFile.empty()) {
    trace.open(traceFile, std::ios::app);
    if (!trace) throw std::runtime_error("Can't write the trace file " + traceFile);
  }
  const std::size_t errorsBefore = driver.Errors().size();
  auto& monkey = PerRun<Monkey>();
  for (int left = moves; left > 0; --left) {
    const std::string screen = DescribeScreen();
    const std::string made = monkey.MakeMove(driver);
    const int move = monkey.MovesMade();
    if (trace.is_open()) trace << fmt::format("move {}: {} in {}", move, made, screen) << std::endl;
    const auto fault = [&](std::string_view what) {
      return std::runtime_error(fmt::format("At move {} ({} in {}), {}", move, made, screen, what));
    };
    if (Application::QuitRequested()) throw fault("the game quit");
    if (const std::vector<std::string> errors = driver.Errors(); errors.size() > errorsBefore) {
      throw fault("it logged: " + errors[errorsBefore]);
    }
    if (move % kLeaveEvery == 0 || left == 1) {
      try {
        LeaveToScene(driver);
      } catch (const std::runtime_error& error) {
        throw fault(error.what());
      }
    }
  }
}

void LeaveToScene(Driver& driver) {
  std::vector<std::string> steps;
  for (int step = 0;; ++step) {
    if (driver.RunUntil(IsAtScene, kSettleSeconds)) return;
    if (step == kLeaveSteps) break;
    const std::vector<std::string> windows = OpenWindows();
    steps.push_back("key back on " + DescribeScreen());
    driver.PressKey(Key::Back);
    if (driver.RunUntil([&] { return OpenWindows() != windows || IsAtScene(); }, 1)) continue;
    // What the player is offered instead: a button that closes or cancels, else whatever is on top, such as a chest's
    // Open or a reward's Claim.
    std::optional<Vec2> button = CloseButton();
    if (!button) button = TopControl();
    if (!button) break;
    steps.push_back("tap " + WhatIsAt(*button));
    driver.TapAt(*button);
  }
  std::vector<std::string> controls;
  for (const Control& control : ControlsOnScreen()) {
    controls.push_back(control.handler.empty() ? control.name : control.handler);
  }
  throw std::runtime_error(fmt::format("the player can't leave {}; tried: {}; the controls: {}", DescribeScreen(),
                                       Join(steps, "; "), controls.empty() ? "none" : Join(controls, ", ")));
}

bool KeepMonkeyFrom(std::string_view handler) {
  ForbiddenHandlers().push_back(handler);
  return true;
}

}  // namespace mirvo
