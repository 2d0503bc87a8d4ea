/*
 * Names the shared fields, to which deriving components add their own.
 */
#include "engine/render/graphic.h"

#include "engine/scene/schema.h"

namespace mirvo {

void Graphic::Describe(Schema& schema) { MIRVO_FIELDS(color, blend, order); }

}  // namespace mirvo
