// A window on a larger child, its `content`, which follows the finger along one axis, glides on after a flick and
// springs back from its ends. The view clips to its rectangle. Disabled, it stands still and lets the pointer pass.
#pragma once

#include "engine/input/pointer_target.h"

namespace mirvo {

class ScrollView : public PointerTarget {
 public:
  Ref<Object> content;
  Axis axis = Axis::Vertical;
  /// Switched off, the content stops where it is let go, for an owner that then moves it by itself.
  bool inertia = true;

  Signal<> dragBegan;
  /// After the content has followed the finger.
  Signal<> dragged;
  Signal<> dragEnded;

  /// How far the view is from the content's top or left end: from 0 to `Range`, and beyond while it is stretched.
  float Offset() const;
  /// Also stops the movement.
  void SetOffset(float offset);
  /// By how much the content is longer than the view.
  float Range() const;

  /// Counted like an anchor: 0 shows the content's left or bottom end, 1 its right or top end.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);

  void StopMovement();

  void Describe(Schema& schema) override;
  void Validate() const override;

 protected:
  void Awake() override;
  void Animate() override;
  void OnDisable() override;

 private:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool TakesDrag(Axis dragAxis) const override { return dragAxis == axis; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnWheel(float notches) override;
  bool CatchesPress() const override;

  bool IsVertical() const { return axis == Axis::Vertical; }
  float Along(Vec2 vector) const { return IsVertical() ? vector.y : vector.x; }
  Rect ContentBounds() const;
  /// The nearest offset at which the content may rest.
  float Limited(float offset) const { return std::clamp(offset, 0.0f, Range()); }
  void MoveTo(float offset);
  void Coast(float seconds);

  bool held_ = false;
  /// Of the offset, per second.
  float velocity_ = 0;
  float draggedThisFrame_ = 0;
  /// What the wheel has asked for and the content has yet to travel.
  float wheelTravel_ = 0;
};

}  // namespace mirvo
