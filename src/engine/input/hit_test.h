// What lies under a point of the screen, and where each control can be reached. Both walk the whole visible tree.
#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer_target.h"
#include "engine/scene/object.h"

namespace mirvo {

/// The object's live targets that take the pointer; none for an empty handle.
std::vector<Ref<PointerTarget>> TargetsOn(Ref<Object> object);

/// The topmost object with such a target at the point. The area of a `held` object is a little larger, so
/// that a button that shrinks under the finger does not slip away from it.
Ref<Object> HitTest(Vec2 screen, Ref<Object> held = {});

struct ReachableControl {
  Ref<Object> object;
  std::string handler;
  /// A whole pixel at which a finger hits it.
  Vec2 screen;
};

/// The controls that a tap would work now, in tree order.
std::vector<ReachableControl> ReachableControls();

}  // namespace mirvo
