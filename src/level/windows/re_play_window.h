// After a lost or quit level: offers another try. Closing it returns to the hub.
#pragma once

#include "level/windows/level_start_window.h"

namespace mirvo {

class RePlayWindow final : public LevelStartWindow {
 public:
  void OnClickClose() override;

 private:
  void OnOpen() override;
  void OnClickPlay() override;
  void OnClickAD() override;
};

}  // namespace mirvo
