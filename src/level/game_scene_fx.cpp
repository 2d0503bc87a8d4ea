#include "level/game_scene_fx.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(GameSceneFX);

void GameSceneFX::Play5MoveAnim() {
  // TODO: show the warning.
}

void GameSceneFX::PlayCombo(int /*combo*/) {
  // TODO: show the word.
}

Routine GameSceneFX::PlayADSLibao(float /*x*/, float /*y*/) {
  // TODO: fly the button in.
  co_return;
}

}  // namespace mirvo
