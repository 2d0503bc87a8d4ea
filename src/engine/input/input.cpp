/*
 * Queues what the host posts and turns it, once a frame, into the pointer state and keystrokes
 * that the game polls. Keystrokes are handed over all at once, while pointer events are taken from
 * the front of the queue only until a press or a release shows; the rest wait for later frames.
 * Presses, moves and releases go on to the router as they are applied.
 */
#include "engine/input/input.h"

#include <deque>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"

namespace mirvo {
namespace {

struct PostedEvent {
  enum class Kind { Down, Move, Up, Wheel };

  Kind kind;
  Vec2 screen;
  float notches = 0;
};

using Kind = PostedEvent::Kind;

struct InputState {
  std::deque<PostedEvent> posted;
  std::vector<Keystroke> postedKeystrokes;
  std::vector<Keystroke> keystrokes;
  PointerState pointer;
  PointerRouter router;

  /// Takes events until the game has something to see. It polls once a frame, and must find where a press began, where
  /// it went and that it ended, however quick the flick.
  void ApplyPointerEvents() {
    bool swiped = false;
    while (!posted.empty() && !pointer.pressed && !pointer.released) {
      const PostedEvent event = posted.front();
      // Leaves the Up for the next frame, so the game sees the last place while the pointer is
      // still held. A Down, a Move elsewhere and an Up posted together thus take three frames.
      if (event.kind == Kind::Up && swiped) return;
      posted.pop_front();
      // Must come before Apply, which overwrites the old position.
      swiped |= pointer.held && event.screen != pointer.screen;
      Apply(event);
    }
  }

  void Apply(const PostedEvent& event) {
    const bool moved = std::exchange(pointer.screen, event.screen) != event.screen;
    if (moved && pointer.held) router.Move(event.screen);

    // A second Down during a press is ignored, and so is an Up without one, such as the Up that
    // follows a cancelled press.
    if (event.kind == Kind::Down && !pointer.held) {
      pointer.pressed = pointer.held = true;
      pointer.beganOverUi = router.Press(event.screen);
    } else if (event.kind == Kind::Up && pointer.held) {
      pointer.held = false;
      pointer.released = true;
      router.Release();
    } else if (event.kind == Kind::Wheel) {
      PointerRouter::Wheel(event.screen, event.notches);
    }
  }
};

InputState& State() { return PerRun<InputState>(); }

}  // namespace

const PointerState& Input::Pointer() { return State().pointer; }
std::span<const Keystroke> Input::Keystrokes() { return State().keystrokes; }

bool Input::KeyPressed(Key key) {
  return std::ranges::any_of(Keystrokes(), [key](const Keystroke& stroke) { return stroke.key == key; });
}

void Input::PostPointerDown(Vec2 screen) { State().posted.push_back({Kind::Down, screen}); }

void Input::PostPointerMove(Vec2 screen) {
  // A mouse reports many times a frame, and only the last place matters.
  std::deque<PostedEvent>& posted = State().posted;
  // Only a Move at the very end is replaced, so the order of moves around a Down or an Up is kept.
  if (!posted.empty() && posted.back().kind == Kind::Move) posted.pop_back();
  posted.push_back({Kind::Move, screen});
}

void Input::PostPointerUp(Vec2 screen) {
  // The last step becomes an event of its own, which can be seen in a frame before the Up.
  PostPointerMove(screen);
  State().posted.push_back({Kind::Up, screen});
}

void Input::PostWheel(Vec2 screen, float notches) { State().posted.push_back({Kind::Wheel, screen, notches}); }
void Input::PostKey(Key key) { State().postedKeystrokes.push_back({key, {}}); }
void Input::PostText(std::string text) { State().postedKeystrokes.push_back({std::nullopt, std::move(text)}); }

void Input::BeginFrame() {
  InputState& state = State();
  state.keystrokes = std::exchange(state.postedKeystrokes, {});
  state.pointer.pressed = state.pointer.released = false;
  state.ApplyPointerEvents();
  // Comes after the events, since their handlers may have moved the camera.
  state.pointer.world = Camera::ScreenToWorld(state.pointer.screen);
}

void Input::CancelPress() {
  InputState& state = State();
  state.posted.clear();
  if (std::exchange(state.pointer.held, false)) state.router.Cancel();
}

}  // namespace mirvo
