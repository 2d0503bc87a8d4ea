#include "level/game_scene_prop.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(GameSceneProp);

void GameSceneProp::UseProp() {
  // TODO: apply the booster to the tapped item.
}

}  // namespace mirvo
