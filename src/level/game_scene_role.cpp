#include "level/game_scene_role.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(GameSceneRole);

void GameSceneRole::PlayAnim(std::string_view /*name*/, std::string_view /*oldName*/) {
  // TODO: choose and play the animation.
}

}  // namespace mirvo
