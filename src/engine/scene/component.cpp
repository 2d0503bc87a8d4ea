/*
 * Turns changes of activity and of the enabled flag into events. Preparing and waking happen once,
 * guarded by their flags. `UpdateLiveness` then compares the flags with `live_` and reports only a
 * difference, so calling it again is harmless.
 */
#include "engine/scene/component.h"

#include "engine/core/logger.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace mirvo {

using detail::World;

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  UpdateLiveness();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object->IsActiveInTree()) {
    Logger::Warn("A routine was not started, since \"{}\" is inactive", object->name);
    return {};
  }
  hasRoutines_ = true;
  return World::Get().routines.Start(Life(), std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(hasRoutines_, false)) World::Get().routines.StopAllOf(Life());
}

void Component::DestroyComponent() { World::Get().Doom(*this); }

void Component::PrepareIfDue() {
  // Activity is tested first, so on an inactive object `prepared_` stays false and the call
  // remains due.
  if (object->IsActiveInTree() && !std::exchange(prepared_, true)) Guarded([this] { Prepare(); });
}

void Component::WakeIfDue() {
  if (awake_ || !object->IsActiveInTree()) return;
  PrepareIfDue();
  // Set before the call, so an `Awake` that switches its object off and on is not entered a second
  // time.
  awake_ = true;
  Guarded([this] { Awake(); });
}

void Component::UpdateLiveness() {
  const bool active = object->IsActiveInTree();
  if (!active) StopAllRoutines();
  const bool live = active && enabled_ && awake_;
  if (live == live_) return;
  // Stored before the event, because `OnEnable` may disable the component and so come back here.
  live_ = live;
  if (live) World::Get().Enlist(*this);
  Guarded([&] { live ? OnEnable() : OnDisable(); });
}

void Component::NotifyDestroyed() {
  if (std::exchange(awake_, false)) Guarded([this] { OnDestroy(); });
  StopAllRoutines();
}

}  // namespace mirvo
