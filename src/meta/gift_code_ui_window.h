// Where the player enters a gift code. The settings window opens it.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

// TODO: the entry field, and redeeming the code.
class GiftCodeUIWindow : public UIWindowBase {};

}  // namespace mirvo
