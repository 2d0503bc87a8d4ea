// Effects that are shown once and thrown away. Those of the board, which are many, go through the pools instead.
#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace mirvo {

/// An instance of the template on its parent's origin, at scale 1, that is destroyed after `lifetime` seconds.
Ref<Object> SpawnEffect(std::string_view path, Ref<Object> parent, float lifetime);

}  // namespace mirvo
