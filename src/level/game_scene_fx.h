// The effects over the level: the combo words, the warning of the last moves, and the gift for a video.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class GameSceneFX : public Component {
 public:
  static inline Ref<GameSceneFX> Instance;

  /// A magic ball is firing, and no other may charge meanwhile.
  bool isUsingMQ = false;

  void Play5MoveAnim();
  /// Praises a move that cascaded `combo` times.
  void PlayCombo(int combo);
  /// Brings in the gift button from a point in the world, once a level.
  Routine PlayADSLibao(float x, float y);

 private:
  void Awake() override { Instance = this; }
};

}  // namespace mirvo
