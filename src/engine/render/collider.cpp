/*
 * Finds the collider under a world point by walking the roster that `Prepare` fills and testing
 * the point in each object's own space, so turned and scaled rectangles are hit exactly.
 */
#include "engine/render/collider.h"

#include <limits>

#include "engine/render/roster.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(Collider);

void Collider::Validate() const {
  if (object->anchorMin == object->anchorMax && object->LocalRect().Empty()) {
    throw std::invalid_argument("A collider needs a size");
  }
}

void Collider::Prepare() { Roster<Collider>::Add(*this); }

Ref<Collider> Collider::At(Vec2 point) {
  Ref<Collider> nearest;
  float nearestDistance = std::numeric_limits<float>::max();
  Roster<Collider>::ForEach([&](Collider& collider) {
    const Affine toWorld = collider.object->LocalToWorld();
    const Rect rect = collider.object->LocalRect();
    // A flattened object has no inverse, so its determinant is tested first.
    if (toWorld.Determinant() == 0 || !rect.Contains(toWorld.Inverse().Point(point))) return;
    const float distance = Distance(toWorld.Point(rect.Center()), point);
    // On equal distances the collider visited first stays.
    if (distance >= nearestDistance) return;
    nearest = &collider;
    nearestDistance = distance;
  });
  return nearest;
}

}  // namespace mirvo
