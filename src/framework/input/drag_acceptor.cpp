/*
 * Applies the engine's component macro to the class that forwards drags.
 */
#include "framework/input/drag_acceptor.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(DragAcceptor);

}  // namespace mirvo
