// Base of whatever a finger can press, drag or scroll. Of the objects with a live target under the pointer the topmost
// is hit, and all of its targets get the event; graphics alone never stop the pointer.
//
// A press always runs Down, Up and then Click, or has an Exit in place of the Click, even when the target is
// deactivated on the way. Each call is guarded, and may deactivate, destroy or move anything.
#pragma once

#include <optional>
#include <string>

#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace mirvo {

MIRVO_ENUM(Axis, Horizontal, Vertical);

/// Points are in the world.
struct PointerEvent {
  Vec2 position{0, 0};
  /// Since the previous event.
  Vec2 delta{0, 0};
};

class PointerTarget : public Component {
 public:
  /// Widens the hit area, which is the object's rectangle, on each side.
  Vec2 hitPadding{0, 0};

  /// While this is false the pointer passes through, as it does through a disabled target.
  virtual bool TakesPointer() const { return true; }
  /// For a control that a tap would work now: the name of its handler, which may be empty. Tools find controls by it.
  virtual std::optional<std::string> ControlHandler() const { return std::nullopt; }

  void Describe(Schema& schema) override;

 protected:
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  /// Also when the press is cancelled, or taken over by an ancestor's drag.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  /// The held pointer has left the object, or lost it. It may still come back and click.
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}

  /// A drag goes to the nearest object, from the pressed one upwards, that takes its axis. It never ends in a click.
  virtual bool TakesDrag(Axis /*axis*/) const { return false; }
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

  /// Answers whether it used the wheel; otherwise the ancestors are asked.
  virtual bool OnWheel(float /*notches*/) { return false; }

  /// Whether a press on anything inside the object goes to the object instead, as it does in a list that is moving.
  virtual bool CatchesPress() const { return false; }

  /// The event's position in the object's own space.
  Vec2 LocalPoint(const PointerEvent& event) const;

 private:
  friend class PointerRouter;
};

/// Keeps the pointer from whatever lies below its object.
class Blocker final : public PointerTarget {};

}  // namespace mirvo
