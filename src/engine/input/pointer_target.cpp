/*
 * Gives targets their shared schema field and turns an event's world position into the object's
 * own coordinates.
 */
#include "engine/input/pointer_target.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(Blocker);

void PointerTarget::Describe(Schema& schema) { MIRVO_FIELDS(hitPadding); }

Vec2 PointerTarget::LocalPoint(const PointerEvent& event) const {
  return object->LocalToWorld().Inverse().Point(event.position);
}

}  // namespace mirvo
