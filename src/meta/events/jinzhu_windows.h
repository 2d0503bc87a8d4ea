// The piggy bank: the window that shows and sells it, and the one that breaks it open once it is bought.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class JinzhuEndWindow : public UIWindowBase {
 public:
  /// The piggy bank's gold, which the purchase has already made paid gold owed to the player
  /// (`UserData::OwePaidGold`). It flies to the purse once the piggy has broken open.
  void SetPaidGold(int gold);
};

}  // namespace mirvo
