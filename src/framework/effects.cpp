/*
 * Spawns a template under a parent, resets its local placement and schedules its destruction
 * before handing it back.
 */
#include "framework/effects.h"

#include "engine/assets/template.h"

namespace mirvo {

Ref<Object> SpawnEffect(std::string_view path, Ref<Object> parent, float lifetime) {
  const Ref<Object> effect = Spawn(path, parent);
  effect->SetLocalPosition({0, 0});
  effect->SetScale(1);
  effect->Destroy(lifetime);
  return effect;
}

}  // namespace mirvo
