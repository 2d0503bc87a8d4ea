// The window in which a chest is opened: the star chest, the level chest or the limited-time chest.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class TreasureChestWindow : public UIStillWindow {
 public:
  static inline Ref<TreasureChestWindow> Instance;

  /// The chest's video has been watched.
  void VideoCallBack();
  void InitTreasureChest(int chestType, bool isADEnd);
};

}  // namespace mirvo
