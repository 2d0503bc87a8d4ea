// The board of the level scene.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class GameManage : public Component {
 public:
  static inline Ref<GameManage> Instance;

  // TODO: return the layers to their pools.
  void ExitGame() {}
};

}  // namespace mirvo
