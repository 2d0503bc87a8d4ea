/*
 * Takes components through their life: `Enlist` queues one, `StartNewComponents` calls its
 * `Start`, `Run` calls one event per phase, and `DestroyDoomed` removes what `Doom` has marked.
 * The lists hold `Ref`s, which turn null when their target dies, so entries are tested on each
 * visit and cleared out after the walk.
 */
#include "engine/scene/world.h"

#include "engine/core/logger.h"
#include "engine/core/time.h"

// The lists are walked by index throughout, because the events that a walk calls add to them.

namespace mirvo::detail {

void World::Enlist(Component& component) {
  if (!component.started_) unstarted_.emplace_back(&component);
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    const std::uint8_t bit = Component::Bit(static_cast<Phase>(phase));
    // The listed bit keeps a component from entering a list twice, which would call its event
    // twice in one phase.
    if ((component.listedPhases_ | component.ignoredPhases_) & bit) continue;
    component.listedPhases_ |= bit;
    phases_[phase].emplace_back(&component);
  }
}

void World::StartNewComponents() {
  // The size is read anew each round, so components enlisted by a `Start` are started in this same
  // pass.
  for (std::size_t index = 0; index < unstarted_.size(); ++index) {
    Component* component = unstarted_[index].Get();
    // A component that is no longer live is dropped here unstarted; `Enlist` queues it again when
    // it becomes live.
    if (!component || !component->live_ || component->started_) continue;
    // Set before the call, so a `Start` that fails is not tried again.
    component->started_ = true;
    Guarded([component] { component->Start(); });
  }
  unstarted_.clear();
}

void World::Run(Phase phase) {
  static constexpr std::array kEvents{&Component::FixedUpdate, &Component::Update, &Component::Animate,
                                      &Component::LateUpdate};
  StartNewComponents();
  const auto event = kEvents[static_cast<int>(phase)];
  const std::uint8_t bit = Component::Bit(phase);
  std::vector<Ref<Component>>& listed = phases_[static_cast<int>(phase)];
  // The count is fixed, so components enlisted by these events wait for the next run of this
  // phase.
  for (std::size_t index = 0, count = listed.size(); index < count; ++index) {
    Component* component = listed[index].Get();
    if (component && component->live_ && component->started_) Guarded([&] { (component->*event)(); });
  }
  std::erase_if(listed, [bit](const Ref<Component>& component) {
    if (!component) return true;
    if (component->live_ && !(component->ignoredPhases_ & bit)) return false;
    // The bit must go together with the entry, or `Enlist` would take the component for listed and
    // never add it again.
    component->listedPhases_ &= ~bit;
    return true;
  });
}

void World::Doom(Object& object, float delay) { doomedObjects_.push_back({&object, Time::Now() + delay}); }

void World::DestroyDoomed() {
  for (std::size_t index = 0; index < doomedComponents_.size(); ++index) {
    if (Component* component = doomedComponents_[index].Get()) DestroyNow(*component);
  }
  doomedComponents_.clear();
  for (std::size_t index = 0; index < doomedObjects_.size(); ++index) {
    // A copy, since the events of a dying object may doom others and so reallocate the vector.
    const DoomedObject doomed = doomedObjects_[index];
    if (doomed.object && Time::Reached(doomed.moment)) DestroyNow(*doomed.object);
  }
  // Objects still waiting out their delay are alive and keep their entries.
  std::erase_if(doomedObjects_, [](const DoomedObject& doomed) { return !doomed.object; });
}

void World::DestroyRoots(bool alsoKept) {
  // The youngest go first, so a scene still finds the services that were there before it. A dying object may leave
  // new roots behind, which go as well.
  for (bool found = true; found;) {
    found = false;
    const std::vector<Ref<Object>> roots = top.Children();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
      // The list is a snapshot: by now a root may have died or been given a parent.
      if (!*root || (*root)->Parent() || ((*root)->kept_ && !alsoKept)) continue;
      DestroyNow(**root);
      found = true;
    }
  }
}

void World::DestroyNow(Object& object) {
  // Deactivation comes first, so components are told of their destruction only once their object
  // is inactive. Those whose object is active in the tree are passed over.
  object.dying_ = true;
  object.UpdateActivity();
  for (const Ref<Component>& component : object.GetAllInChildren<Component>()) {
    if (!component->object->IsActiveInTree()) component->NotifyDestroyed();
  }
  object.Detach();
}

void World::DestroyNow(Component& component) {
  component.SetEnabled(false);
  component.NotifyDestroyed();
  // Frees the component, so the reference must not be used after this.
  std::erase_if(component.object->components_, [&](const auto& each) { return each.get() == &component; });
}

}  // namespace mirvo::detail
