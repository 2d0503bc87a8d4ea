// The level's menu of music, sound and quit.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class GameSceneSetting : public Component {
 public:
  static inline Ref<GameSceneSetting> Instance;

  /// The menu is open, and the board waits.
  bool isShowSetting = false;

 private:
  void Awake() override { Instance = this; }
};

}  // namespace mirvo
