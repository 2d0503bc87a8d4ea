/*
 * Posts raw pointer and key events and checks what the frames make of them: the state to be
 * polled, the events sent to targets, and which object lies under a point. Posted input is seen
 * only once a frame runs, and pointer events are taken one per frame. Probe writes down what it
 * receives and may react by destroying its object or throwing, which must not disturb the others.
 */
#include "engine/input/hit_test.h"
#include "engine/ui/button.h"
#include "support/pointer_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;

/// Writes down its events, and does what the test wants when one comes.
class Probe : public PointerTarget {
 public:
  std::string events;
  std::function<void(std::string_view event)> reaction = [](std::string_view) {};

 private:
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }

  void Note(const std::string& event) {
    // Written before the reaction, so an event whose reaction throws is still noted.
    events += events.empty() ? event : " " + event;
    reaction(event);
  }
};

class InputTest : public PointerTest {
 protected:
  Ref<Probe> AddProbe() { return Box(canvas, {0, 0}, {200, 100})->Add<Probe>(); }
};

// Down, move and up are posted before a single frame runs. Taken together, the press would be over
// before it could be seen, so each gets a frame of its own.
TEST_F(InputTest, AFlickWithinOneFrameIsSeenStepByStep) {
  Input::PostPointerDown({360, 640});
  Input::PostPointerMove({400, 640});
  Input::PostPointerUp({460, 540});
  const PointerState& pointer = Input::Pointer();

  RunFrames(1);
  EXPECT_TRUE(pointer.pressed && pointer.held && !pointer.beganOverUi);
  EXPECT_EQ(pointer.screen, Vec2(360, 640));
  RunFrames(1);
  EXPECT_TRUE(pointer.held && !pointer.pressed);
  EXPECT_LT(Distance(pointer.world, {1, 1}), 1e-3);
  RunFrames(1);
  EXPECT_TRUE(pointer.released && !pointer.held);
  RunFrames(1);
  EXPECT_FALSE(pointer.released);
}

TEST_F(InputTest, KeystrokesKeepTheirOrderAndLastOneFrame) {
  Input::PostText("é");
  Input::PostKey(Key::Backspace);
  // Nothing posted shows before the next frame begins.
  EXPECT_FALSE(Input::KeyPressed(Key::Backspace));
  RunFrames(1);
  ASSERT_EQ(Input::Keystrokes().size(), 2u);
  EXPECT_EQ(Input::Keystrokes()[0].text, "é");
  EXPECT_TRUE(Input::KeyPressed(Key::Backspace));
  EXPECT_FALSE(Input::KeyPressed(Key::Back));
  RunFrames(1);
  EXPECT_TRUE(Input::Keystrokes().empty());
}

TEST_F(InputTest, EveryPressEndsInAnUpAndAClickOrAnExit) {
  struct Case {
    const char* name;
    std::function<void(Object&)> whileHeld;
    const char* events;
  };
  // Each list has exactly one "up", so the Release after a press that was already broken off adds
  // no second one. Focus isn't given back after "unfocused", so a case put below it would run
  // without focus.
  const Case cases[] = {
      {"left alone", [](Object&) {}, "down up click"},
      {"shrunk away from the finger", [](Object& held) { held.SetScale(0.9f); }, "down up click"},
      {"reparented",
       [&](Object& held) {
         held.SetParent(Box(canvas, {0, 0}, {0, 0}));
       },
       "down up click"},
      {"left",
       [&](Object&) {
         Slide({200, 0}, 4);
       },
       "down exit up"},
      {"left and found again",
       [&](Object&) {
         Slide({200, 0}), Slide({-200, 0});
       },
       "down exit up click"},
      {"deactivated", [](Object& held) { held.SetActive(false); }, "down exit up"},
      {"covered",
       [&](Object& held) {
         Box(&held, {0, 0}, {900, 900})->Add<Blocker>();
       },
       "down exit up"},
      {"paused", [&](Object&) { engine->SetPaused(true), engine->SetPaused(false); }, "down exit up"},
      {"unfocused", [&](Object&) { engine->SetFocused(false); }, "down exit up"},
  };
  for (const Case& each : cases) {
    const Ref<Probe> probe = AddProbe();
    // The probe reaches to x = 100, so the finger is just inside. Shrunk to 0.9 it ends at 90 and
    // the finger is off it, yet the click still comes. A slide of 200 leads to 298, well outside.
    Press({98, 0});
    EXPECT_TRUE(Input::Pointer().beganOverUi);
    each.whileHeld(*probe->object);
    Release();
    EXPECT_EQ(probe->events, each.events) << each.name;
    // The next probe is put in the same place, so this one must no longer be hit.
    probe->object->SetActive(false);
  }
}

TEST_F(InputTest, AHandlerMayDestroyItsObjectOrThrow) {
  for (const std::string_view fatal : {"down", "up", "click"}) {
    const Ref<Probe> probe = AddProbe();
    probe->reaction = [=](std::string_view event) {
      if (event == fatal) probe->object->Destroy();
    };
    Press({0, 0});
    // When "down" was fatal, the slide and the release come for an object that is already gone.
    Slide({30, 0});
    Release();
    EXPECT_FALSE(probe) << fatal;
  }

  const Ref<Probe> first = AddProbe();
  // Both probes sit on one object, and the first throws at each of the three events. The second
  // must still get them all, and each throw is reported as one error.
  const Ref<Probe> second = first->object->Add<Probe>();
  first->reaction = [](std::string_view) { throw std::runtime_error("broken"); };
  Tap({0, 0});
  EXPECT_EQ(second->events, "down up click");
  EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(InputTest, TheTopmostVisibleTargetIsHit) {
  const Ref<Object> lower = AddProbe()->object;
  const Ref<Object> layer = Box(canvas, {0, 0}, {50, 50});
  const Ref<Object> upper = Box(layer, {0, 0}, {200, 100});
  const Ref<Blocker> blocker = upper->Add<Blocker>();
  const auto hitAt = [](float x) { return HitTest(OnScreen({x, 0})); };
  EXPECT_EQ(hitAt(80), upper);

  // The upper box ends at x = 100, so 110 misses it until the padding of 20 stretches it to 120.
  EXPECT_FALSE(hitAt(110));
  blocker->hitPadding = {20, 20};
  EXPECT_EQ(hitAt(110), upper);

  // The layer is 50 wide and now clips its children at 25. At 80 the upper box is cut away and the
  // lower one is hit; at 0 nothing changes.
  layer->Add<Clip>();
  EXPECT_EQ(hitAt(80), lower);
  EXPECT_EQ(hitAt(0), upper);

  // Scaled to nothing, the upper box has no area left to hit.
  upper->SetScale(0);
  EXPECT_EQ(hitAt(0), lower);
  upper->SetScale(1);

  // A canvas with a higher order lifts the lower box above the upper one, though it was made
  // earlier.
  lower->Add<Canvas>()->order = 1;
  EXPECT_EQ(hitAt(0), lower);
}

TEST_F(InputTest, ReachableControlsAreThoseThatATapWorks) {
  int clicks = 0;
  const auto addButton = [&](const char* handler, Vec2 position) {
    const Ref<Button> button = Box(canvas, position, {200, 100})->Add<Button>();
    button->click.handler = handler;
    button->clicked.Add({button, [&clicks] { ++clicks; }});
    return button;
  };
  addButton("Covered", {0, 0});
  addButton("Peeping", {0, 180});
  // The blocker covers 200 units each way and hides "Covered" wholly. "Peeping" spans 130 to 230
  // in height, so a strip of 30 shows, but its centre doesn't.
  Box(canvas, {0, 0}, {400, 400})->Add<Blocker>();
  addButton("OffScreen", {600, 0});
  addButton("AtTheEdge", {430, 0});
  addButton("Off", {0, -400})->interactable = false;

  std::vector<std::string> handlers;
  for (const ReachableControl& control : ReachableControls()) {
    handlers.push_back(control.handler);
    // The point must be one where the control can really be hit, not simply its centre. Two
    // controls with a down and an up each make four events, hence the four frames below.
    Input::PostPointerDown(control.screen);
    Input::PostPointerUp(control.screen);
  }
  RunFrames(4);
  // A tap on the button that isn't interactable must not raise the count.
  Tap({0, -400});
  EXPECT_THAT(handlers, ElementsAre("Peeping", "AtTheEdge"));
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace mirvo
