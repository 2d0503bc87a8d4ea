/*
 * Moves a content child under a view by drag, wheel, glide and spring. Pointer events move the
 * content at once and add up its travel; `Animate` turns that travel into a speed while the view
 * is held, and lets `Coast` spend the speed once it is released. All motion passes through
 * `MoveTo` and is measured afresh from the content's place, so no offset is stored that could
 * drift from it.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/time.h"
#include "engine/render/canvas.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

// Lengths are reference pixels, and rates say how fast something dies away, per second.
constexpr float kGlideRate = 2.2f;
constexpr float kFingerMemoryRate = 30;
constexpr float kWheelRate = 18;
constexpr float kWheelNotch = 130;
constexpr float kMaxSpeed = 7000;
constexpr float kRestSpeed = 12;
/// Slower than this, a list looks still enough that a tap is meant for its row.
constexpr float kCatchSpeed = 90;
constexpr float kSpringTime = 0.11f;
constexpr float kSnapDistance = 0.25f;
/// The share of the finger's travel that the content follows just beyond an end.
constexpr float kGive = 0.5f;

float Remaining(float rate, float seconds) { return std::exp(-rate * seconds); }

/// How far a pull beyond an end moves the content: ever less, and never the whole length of the view.
float StretchOf(float pull, float view) { return kGive * pull * view / (view + kGive * std::abs(pull)); }

/// The inverse of `StretchOf`.
float PullOf(float stretch, float view) { return stretch * view / (kGive * std::max(view - std::abs(stretch), 1.0f)); }

}  // namespace

MIRVO_COMPONENT(ScrollView);

void ScrollView::Describe(Schema& schema) {
  PointerTarget::Describe(schema);
  MIRVO_FIELDS(content, axis, inertia);
}

void ScrollView::Validate() const {
  // A direct child, because `MoveTo` adds steps in the view's space to the content's anchored
  // position.
  if (!content || content->Parent() != object)
    throw std::invalid_argument("a scroll view needs a child as its content");
}

void ScrollView::Awake() {
  if (!object->Get<Clip>()) object->Add<Clip>();
}

void ScrollView::OnDisable() {
  // If this stayed set, `Animate` would go on waiting for a finger and the content would not
  // spring back.
  held_ = false;
  StopMovement();
}

Rect ScrollView::ContentBounds() const {
  const Rect view = object->LocalRect();
  return content->TransformIn(view).Bounds(content->RectIn(view));
}

float ScrollView::Offset() const {
  const Rect view = object->LocalRect();
  return IsVertical() ? ContentBounds().max.y - view.max.y : view.min.x - ContentBounds().min.x;
}

float ScrollView::Range() const { return std::max(Along(ContentBounds().Size() - object->Size()), 0.0f); }

void ScrollView::MoveTo(float offset) {
  // Moving by a difference makes the result independent of the content's anchors and pivot.
  // Raising the offset moves the content up, or left.
  const float step = offset - Offset();
  content->anchoredPosition += IsVertical() ? Vec2{0, step} : Vec2{-step, 0};
}

void ScrollView::SetOffset(float offset) {
  StopMovement();
  MoveTo(offset);
}

float ScrollView::NormalizedPosition() const {
  // Content that fits has no range to divide by and counts as being at its start: 1 if vertical, 0
  // if horizontal.
  const float fromStart = Range() > 0 ? Offset() / Range() : 0;
  return IsVertical() ? 1 - fromStart : fromStart;
}

void ScrollView::SetNormalizedPosition(float position) {
  SetOffset((IsVertical() ? 1 - position : position) * Range());
}

void ScrollView::StopMovement() { velocity_ = draggedThisFrame_ = wheelTravel_ = 0; }

bool ScrollView::CatchesPress() const { return std::abs(velocity_) > kCatchSpeed; }

void ScrollView::OnPointerDown(const PointerEvent&) {
  held_ = true;
  StopMovement();
}

void ScrollView::OnPointerUp(const PointerEvent&) { held_ = false; }

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  OnPointerDown(event);
  dragBegan();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const Vec2 delta = object->LocalToWorld().Inverse().Vector(event.delta);
  const float view = std::max(Along(object->Size()), 1.0f);
  const float from = Offset();
  // Undoes the stretch, adds the finger's travel and stretches anew, so a finger that returns
  // brings the content back with it. In a view of 1000, a pull of -100 shows as -47.6; 100 further
  // makes it -200, shown as -90.9.
  const float unstretched = Limited(from) + PullOf(from - Limited(from), view) + (IsVertical() ? delta.y : -delta.x);
  const float to = Limited(unstretched) + StretchOf(unstretched - Limited(unstretched), view);
  // Added up, since several drags may come before the next `Animate`.
  draggedThisFrame_ += to - from;
  MoveTo(to);
  dragged();
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  held_ = false;
  // Without inertia only the glide is lost; `Coast` still springs back from beyond an end.
  velocity_ = inertia ? std::clamp(velocity_, -kMaxSpeed, kMaxSpeed) : 0;
  dragEnded();
}

bool ScrollView::OnWheel(float notches) {
  if (!IsVertical() || held_) return false;
  velocity_ = 0;
  // Notches add to the travel still pending, but the goal stays within the ends: at offset 100,
  // one notch up asks for -30 and gets 0, a travel of -100.
  wheelTravel_ = Limited(Offset() + wheelTravel_ - notches * kWheelNotch) - Limited(Offset());
  return true;
}

void ScrollView::Animate() {
  const float seconds = Time::RealDelta();
  if (seconds <= 0) return;
  if (held_) {
    // Blends the newest speed with the older one by elapsed time: after 1/60 s, 61% of the old
    // remains. A finger that rests before letting go thus leaves little glide.
    velocity_ = Lerp(std::exchange(draggedThisFrame_, 0) / seconds, velocity_, Remaining(kFingerMemoryRate, seconds));
  } else {
    Coast(seconds);
  }
}

void ScrollView::Coast(float seconds) {
  const float offset = Offset();
  const float rest = Limited(offset);
  // The spring comes first, and it takes over the speed of a glide that ran past an end.
  if (std::abs(offset - rest) > kSnapDistance) {
    MoveTo(SmoothDamp(offset, rest, velocity_, kSpringTime, seconds));
    // The spring's last bit of speed is no glide.
    if (std::abs(Offset() - rest) <= kSnapDistance) velocity_ = 0;
  } else if (std::abs(wheelTravel_) > kSnapDistance) {
    const float before = std::exchange(wheelTravel_, wheelTravel_ * Remaining(kWheelRate, seconds));
    MoveTo(Limited(offset + before - wheelTravel_));
  } else if (std::abs(velocity_) > kRestSpeed) {
    const float before = std::exchange(velocity_, velocity_ * Remaining(kGlideRate, seconds));
    // The exact distance covered while the speed decays, so the glide's length hardly depends on
    // the frame rate: a speed of 1100 carries about 500.
    MoveTo(offset + (before - velocity_) / kGlideRate);
  } else {
    SetOffset(rest);
  }
}

}  // namespace mirvo
