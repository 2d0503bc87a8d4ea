#include "meta/gift_code_ui_window.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(GiftCodeUIWindow);

}  // namespace mirvo
