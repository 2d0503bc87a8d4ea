#include "level/game_scene_setting.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(GameSceneSetting);

// TODO: the menu itself.

}  // namespace mirvo
