// The bar of the three boosters that the player uses on the board.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

class GameSceneProp : public Component {
 public:
  static inline Ref<GameSceneProp> Instance;

  /// The three buttons, each with a canvas of its own.
  Ref<Object> Prop4, Prop5, Prop6;

  /// A booster is selected, so the board hands its frames to `UseProp` instead of the swap input.
  bool selectProp = false;

  void UseProp();

 private:
  void Awake() override { Instance = this; }
};

}  // namespace mirvo
