// The flight of a reward's icon, in the win window and on the hub.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

/// The icon pops up where it stands in a blaze of light, flies to the world point at `speed` units a second, and goes.
Routine FlyReward(Ref<Object> icon, int rewardID, Vec2 target, float speed);

}  // namespace mirvo
