// The shop as a window, which opens wherever the player is short of gold.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

// TODO: the bundles and the gold offers.
class GameShopWindow : public UIWindowBase {};

/// Whether the player has that much gold. If not, the shop opens.
bool AffordsOrShops(int price);

}  // namespace mirvo
