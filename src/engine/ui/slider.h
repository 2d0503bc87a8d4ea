// Shows a value between two limits as a bar that fills from the left. It is a progress bar that the pointer passes
// through, until it is made `interactable`.
#pragma once

#include "engine/input/pointer_target.h"
#include "engine/scene/action.h"

namespace mirvo {

class Slider : public PointerTarget {
 public:
  /// Stretched over the value's share of its parent's width; a filled image is cut there instead.
  Ref<Object> fill;
  /// Anchored at the value's share of its parent's width.
  Ref<Object> handle;
  bool interactable = false;
  /// Takes the new value, whenever the finger changes it.
  Action change;
  Signal<float> changed;

  float Value() const { return value_; }
  /// Kept within the limits. Tells no listener.
  void SetValue(float value);

  bool TakesPointer() const override { return interactable; }
  std::optional<std::string> ControlHandler() const override { return change.handler; }
  void Describe(Schema& schema) override;

 protected:
  void Awake() override { SetValue(value_); }

 private:
  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
  bool TakesDrag(Axis axis) const override { return axis == Axis::Horizontal; }
  void OnDrag(const PointerEvent& event) override;

  void ShowFill(float share);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace mirvo
