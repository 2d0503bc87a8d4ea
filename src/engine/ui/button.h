// Calls its handler when it is tapped, and shrinks a little while it is held. A subclass with a feel of its own
// overrides the four pointer events and calls `Fire` when it sees fit.
#pragma once

#include "engine/input/pointer_target.h"
#include "engine/scene/action.h"

namespace mirvo {

class Button : public PointerTarget {
 public:
  Action click;
  /// For listeners added by code; called after `click`.
  Signal<> clicked;
  /// Switched off, the button ignores the pointer but still blocks it.
  bool interactable = true;
  /// 1 for a button that must not move, such as a backdrop.
  float pressedScale = 0.95f;

  std::optional<std::string> ControlHandler() const override;
  void Describe(Schema& schema) override;

 protected:
  /// Does what a click does.
  virtual void Fire();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void Relax();

  /// The object's scale before the press, while it is shrunk.
  std::optional<Vec2> restScale_;
};

}  // namespace mirvo
