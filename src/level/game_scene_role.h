// The mascot in the top bar, whose mood follows the moves left and the level's outcome.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace mirvo {

class GameSceneRole : public Component {
 public:
  static inline Ref<GameSceneRole> Instance;

  /// Asks for a state. An idle is never the one named `oldName`.
  void PlayAnim(std::string_view name, std::string_view oldName);

 private:
  void Awake() override { Instance = this; }
};

}  // namespace mirvo
