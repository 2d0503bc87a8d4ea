#include "driver/monkey.h"

#include <algorithm>
#include <array>

#include "driver/driver.h"
#include "driver/screen.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/hit_test.h"
#include "engine/ui/input_field.h"

namespace mirvo {
namespace {

constexpr std::uint64_t kStreamSalt = 0x6d6f6e6b6579;
constexpr float kLongestWait = 0.5f;
/// About a cell of the board, as a fraction of the screen's width.
constexpr float kSwipeLength = 0.11f;
constexpr float kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
constexpr std::array kClockJumps{kMinute, kHour, kDay, 8 * kDay, -kHour, -kDay};
constexpr std::array kTexts{"",
                            "Ann",
                            "12345",
                            "  ",
                            "糖果 é",
                            "<color=#ff0000>'\"/..\\%s{}",
                            "A text that is a good deal longer than any field has room for"};

std::vector<std::string_view>& ForbiddenHandlers() {
  static std::vector<std::string_view> handlers{"LevelSceneExitGameWindow.ExitGame"};
  return handlers;
}

bool MayPress(Vec2 point) {
  const Ref<Object> hit = HitTest(point);
  return !hit ||
         std::ranges::none_of(ForbiddenHandlers(), [&](std::string_view handler) { return IsWiredTo(*hit, handler); });
}

class Monkey {
 public:
  void MakeMove(Driver& driver) {
    struct Move {
      int weight;
      void (Monkey::*make)(Driver&);
    };
    static constexpr Move kMoves[] = {
        {9, &Monkey::TapControl}, {3, &Monkey::TapAnywhere}, {4, &Monkey::Swipe},     {2, &Monkey::DragAnywhere},
        {2, &Monkey::UseKeys},    {1, &Monkey::Pause},       {1, &Monkey::JumpClock},
    };
    int total = 0;
    for (const Move& move : kMoves) total += move.weight;
    int lot = random_.Int(0, total);
    const Move* const move = std::ranges::find_if(kMoves, [&](const Move& each) { return (lot -= each.weight) < 0; });
    (this->*move->make)(driver);
    driver.RunSeconds(random_.Float(0, kLongestWait));
  }

 private:
  template <class List>
  const auto& AnyOf(const List& list) {
    return list[random_.Int(0, static_cast<int>(list.size()))];
  }

  Vec2 AnyPoint() { return Screen::Size() * Vec2{random_.Float(), random_.Float()}; }

  static void Tap(Driver& driver, Vec2 point) {
    if (MayPress(point)) driver.TapAt(point);
  }

  void Drag(Driver& driver, Vec2 from, Vec2 to) {
    if (MayPress(from)) driver.Drag(from, to, random_.Float() * Driver::kDragSeconds);
  }

  void TapControl(Driver& driver) {
    const std::vector<ReachableControl> controls = ReachableControls();
    Tap(driver, controls.empty() ? AnyPoint() : AnyOf(controls).screen);
  }

  void TapAnywhere(Driver& driver) { Tap(driver, AnyPoint()); }

  void Swipe(Driver& driver) {
    const Vec2 from = AnyPoint();
    const Vec2 direction = AnyOf(std::array<Vec2, 4>{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}});
    Drag(driver, from, from + direction * Screen::Size().x * kSwipeLength);
  }

  void DragAnywhere(Driver& driver) {
    const Vec2 from = AnyPoint();
    Drag(driver, from, AnyPoint());
  }

  void UseKeys(Driver& driver) {
    if (InputField::Focused()) return driver.Type(AnyOf(kTexts));
    driver.PressKey(Key::Back);
  }

  void Pause(Driver& driver) {
    driver.SetPaused(true);
    Clock::Shift(random_.Float(0, kHour));
    driver.SetPaused(false);
  }

  void JumpClock(Driver&) { Clock::Shift(AnyOf(kClockJumps)); }

  Random random_{Application::ThisDevice().seed ^ kStreamSalt};
};

}  // namespace

void RunMonkey(Driver& driver, int moves) {
  for (int move = 1; move <= moves; ++move) {
    PerRun<Monkey>().MakeMove(driver);
    if (Application::QuitRequested()) throw std::runtime_error(fmt::format("The game quit at move {}", move));
  }
}

bool KeepMonkeyFrom(std::string_view handler) {
  ForbiddenHandlers().push_back(handler);
  return true;
}

}  // namespace mirvo
