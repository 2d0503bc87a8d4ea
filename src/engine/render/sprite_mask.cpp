/*
 * Masks sign up in the roster of their class when they are prepared, while a `Masked` only writes
 * its side and group into the place its subtree inherits.
 */
#include "engine/render/sprite_mask.h"

#include "engine/render/roster.h"
#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(SpriteMask);
MIRVO_COMPONENT(Masked);

void SpriteMask::Describe(Schema& schema) { MIRVO_FIELDS(group); }
void SpriteMask::Prepare() { Roster<SpriteMask>::Add(*this); }

void Masked::Describe(Schema& schema) { MIRVO_FIELDS(side, group); }

void Masked::PassDown(VisibleObject& place) const {
  place.maskSide = side;
  place.maskGroup = group;
}

}  // namespace mirvo
