/*
 * Follows one press from down to release and decides which targets hear of it as a click, a drag
 * or an exit. Press picks the object and its targets, Move turns the press into a drag once it has
 * gone far enough and something takes its axis, and Release or Cancel ends what is under way. The
 * target lists are fixed when the press or drag begins, and since any call may destroy a target,
 * their handles are checked right before each call.
 */
#include "engine/input/pointer_router.h"

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/input/hit_test.h"
#include "engine/render/camera.h"

namespace mirvo {
namespace {

/// How far a press travels before it is a drag, as a fraction of the screen's height.
constexpr float kDragThreshold = 0.012f;

/// The nearest object, from `start` upwards, with a target that answers yes.
template <class Question>
Ref<Object> NearestThat(Ref<Object> start, Question question) {
  for (Ref<Object> object = start; object; object = object->Parent()) {
    for (const Ref<PointerTarget>& target : TargetsOn(object)) {
      bool yes = false;
      Guarded([&] { yes = question(*target); });
      if (yes) return object;
    }
  }
  return {};
}

}  // namespace

bool PointerRouter::Press(Vec2 screen) {
  pressScreen_ = screen_ = screen;
  event_ = {Camera::ScreenToWorld(screen)};
  const Ref<Object> hit = HitTest(screen);
  const Ref<Object> catcher = NearestThat(hit, [](PointerTarget& target) { return target.CatchesPress(); });
  // When an ancestor catches the press, the object under the finger hears nothing. Lifting the
  // finger there is no click either, as IsOverPressed compares the topmost object with the
  // catcher.
  pressedObject_ = catcher ? catcher : hit;
  pressed_ = TargetsOn(pressedObject_);
  over_ = true;
  SendToLive(pressed_, &PointerTarget::OnPointerDown);
  return bool(hit);
}

void PointerRouter::Move(Vec2 screen) {
  const Vec2 position = Camera::ScreenToWorld(screen);
  // Both points go through the present camera, so its own motion between two events adds nothing
  // to the delta.
  event_ = {position, position - Camera::ScreenToWorld(std::exchange(screen_, screen))};
  // A Move that begins a drag goes on to send the first OnDrag too, with the same event.
  if (dragged_.empty()) BeginDragIfDue();
  if (dragged_.empty()) {
    SetOver(IsOverPressed());
  } else {
    SendToLive(dragged_, &PointerTarget::OnDrag);
  }
}

void PointerRouter::Release() {
  event_.delta = {0, 0};
  // The press ends first, so a target that is both pressed and dragged hears Up before EndDrag.
  EndPress(/*click=*/dragged_.empty() && IsOverPressed());
  SendToAll(std::exchange(dragged_, {}), &PointerTarget::OnEndDrag);
}

void PointerRouter::Cancel() {
  // With no pressed object IsOverPressed is false, so the Release below can't click.
  pressedObject_ = nullptr;
  Release();
}

void PointerRouter::Wheel(Vec2 screen, float notches) {
  NearestThat(HitTest(screen), [notches](PointerTarget& target) { return target.OnWheel(notches); });
}

void PointerRouter::BeginDragIfDue() {
  const Vec2 travel = screen_ - pressScreen_;
  // On a screen 1000 pixels high a drag takes 12 pixels of travel.
  if (Length(travel) < kDragThreshold * Screen::Size().y) return;
  const Axis axis = std::abs(travel.x) > std::abs(travel.y) ? Axis::Horizontal : Axis::Vertical;
  const Ref<Object> taker =
      NearestThat(pressedObject_, [axis](PointerTarget& target) { return target.TakesDrag(axis); });
  // Without a taker the press goes on and may still click; the next Move asks again.
  if (!taker) return;

  // An ancestor's drag ends the press at once. An object that drags itself stays pressed until
  // Release.
  if (taker != pressedObject_) EndPress(/*click=*/false);
  // The first step makes up for the threshold, so that what is dragged stays under the finger.
  event_.delta = event_.position - Camera::ScreenToWorld(pressScreen_);
  dragged_ = TargetsOn(taker);
  SendToLive(dragged_, &PointerTarget::OnBeginDrag);
}

void PointerRouter::SetOver(bool over) {
  if (std::exchange(over_, over) && !over) SendToAll(pressed_, &PointerTarget::OnPointerExit);
}

bool PointerRouter::IsOverPressed() const {
  return pressedObject_ && HitTest(screen_, pressedObject_) == pressedObject_;
}

void PointerRouter::EndPress(bool click) {
  // Needs `pressed_` still filled, because a lost click sends its Exit to those targets.
  SetOver(click);
  const Targets targets = std::exchange(pressed_, {});
  pressedObject_ = nullptr;
  SendToAll(targets, &PointerTarget::OnPointerUp);
  if (!click) return;
  for (const Ref<PointerTarget>& target : targets) {
    // A target that the Up or another's click has deactivated gets an Exit here, as SetOver sent
    // none.
    if (target) SendToAll({target}, target->IsLive() ? &PointerTarget::OnPointerClick : &PointerTarget::OnPointerExit);
  }
}

void PointerRouter::SendToLive(const Targets& targets, Handler handler) const {
  for (const Ref<PointerTarget>& target : targets) {
    if (target && target->IsLive()) Guarded([&] { (*target.*handler)(event_); });
  }
}

void PointerRouter::SendToAll(const Targets& targets, Handler handler) const {
  for (const Ref<PointerTarget>& target : targets) {
    if (target) Guarded([&] { (*target.*handler)(event_); });
  }
}

}  // namespace mirvo
