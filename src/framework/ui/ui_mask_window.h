// An invisible window that swallows all touches, as while the hub plays its arrival effects.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class UIMaskWindow : public UIWindowBase {};

}  // namespace mirvo
