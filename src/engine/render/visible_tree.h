// The active objects as they stand on the screen. Drawing, pointer routing and the tools all take this one walk, so
// they agree on what is where, what is cut off and what lies on top.
#pragma once

#include <vector>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace mirvo {

class Object;

/// The side of the sprite masks on which something shows.
MIRVO_ENUM(MaskSide, Everywhere, Inside, Outside);

/// An object with all that it inherits from those above it. Good for the current frame only.
struct VisibleObject {
  Object* object = nullptr;
  /// From the object's own space to screen pixels.
  Affine toScreen;
  /// The object's `LocalRect`.
  Rect rect;
  /// The part of the screen that the `Clip`s on and above the object leave it.
  Rect clip;
  float opacity = 1;
  /// The sorting order of the nearest canvas that has one.
  int order = 0;
  /// Local units in a reference pixel: 1 under a canvas.
  float pixelSize = 1 / kPixelsPerUnit;
  MaskSide maskSide = MaskSide::Everywhere;
  int maskGroup = 0;

  /// What the clip leaves of the upright box around the object's rectangle.
  Rect ScreenBounds() const { return toScreen.Bounds(rect).Intersection(clip); }
  /// Whether the point is in the clip and in the object's rectangle, grown by `margin` local units.
  bool Contains(Vec2 screenPoint, Vec2 margin = {0, 0}) const;
};

/// Replaces the list's contents with every active object, in tree order; transparent and clipped ones are listed too.
void ListInTreeOrder(std::vector<VisibleObject>& list);

/// Every active object from back to front: by sorting order, and in tree order within one.
std::vector<VisibleObject> ListBackToFront();

/// One object as the walk would list it.
VisibleObject Locate(Object& object);

}  // namespace mirvo
