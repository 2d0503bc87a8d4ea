#include "meta/chests/treasure_chest_window.h"

namespace mirvo {

void TreasureChestWindow::InitTreasureChest(int /*chestType*/, bool /*isADEnd*/) {
  // TODO: show the chest of that type with its buttons, and fill its reward lists.
}

void TreasureChestWindow::VideoCallBack() {
  // TODO: draw the rewards of the video.
}

}  // namespace mirvo
