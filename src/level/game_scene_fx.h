// The effects over the level: the words that praise a long cascade, the warning of the last moves, and the gift that
// is offered for a video once the moves run low.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace mirvo {

class GameSceneFX : public Component {
 public:
  static inline Ref<GameSceneFX> Instance;

  /// A magic ball is firing, and no other may charge meanwhile.
  bool isUsingMQ = false;
  /// The gift button, until whoever grants the gift destroys it.
  Ref<Object> adsObj;

  void Play5MoveAnim();
  /// Praises a move that cascaded `combo` times.
  void PlayCombo(int combo);
  /// Brings in the gift button from a point in the world, once a level.
  Routine PlayADSLibao(float x, float y);

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }

  void DropWordIn(std::string_view clip);
  void TakeWordAway();
  void OpenGift();

  /// Carries the word on and off the screen.
  Ref<Object> comboFX;
  Ref<Object> game_text_good, game_text_great, game_text_perfect, game_text_unbelievable;
  Ref<Object> uiFXParent, adsRewardParent;

  /// A word is on screen.
  bool comboMove = false;
  /// This level has had its gift button.
  bool addADSReward = false;
};

}  // namespace mirvo
