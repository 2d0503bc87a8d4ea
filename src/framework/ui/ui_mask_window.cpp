/*
 * Registers the mask window as a component; its behaviour is inherited from UIWindowBase.
 */
#include "framework/ui/ui_mask_window.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(UIMaskWindow);

}  // namespace mirvo
