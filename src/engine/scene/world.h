// The scene tree and the lists that drive it through a frame. Internal to the engine.
#pragma once

#include <array>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/scene/object.h"
#include "engine/scene/routine_scheduler.h"

namespace mirvo::detail {

class World {
 public:
  static World& Get() { return PerRun<World>(); }

  World() { top.activeInTree_ = true; }

  Object top{""};
  /// The parent of dormant objects.
  Object shelf{""};
  RoutineScheduler routines;

  /// Signs a component that has just become live up for `Start` and the per-frame events.
  void Enlist(Component& component);
  void StartNewComponents();
  void Run(Phase phase);

  void Doom(Object& object, float delay);
  void Doom(Component& component) { doomedComponents_.emplace_back(&component); }
  void DestroyDoomed();
  /// Destroys the roots at once. Never called from inside a component's event.
  void DestroyRoots(bool alsoKept);

 private:
  struct DoomedObject {
    Ref<Object> object;
    double moment{};
  };

  static void DestroyNow(Object& object);
  static void DestroyNow(Component& component);

  std::vector<Ref<Component>> unstarted_;
  std::array<std::vector<Ref<Component>>, kPhaseCount> phases_;
  std::vector<DoomedObject> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
};

}  // namespace mirvo::detail
