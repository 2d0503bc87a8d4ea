// A piece of behaviour on an `Object`. A subclass overrides the events it cares about; the engine calls each inside a
// guard, so an exception is logged and ends only that call.
#pragma once

#include <cstdint>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace mirvo {

class Graphic;
class Object;
class Schema;
struct VisibleObject;

namespace detail {
class World;
/// The per-frame events, in the order of a frame.
enum class Phase : std::uint8_t { FixedUpdate, Update, Animate, LateUpdate };
inline constexpr int kPhaseCount = 4;
}  // namespace detail

class Component : public Tracked {
 public:
  virtual ~Component() = default;

  /// The object that carries this component. Set before `Awake`, not yet in the constructor.
  Ref<Object> object;

  /// A disabled component gets no per-frame events and draws nothing; its routines go on.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  /// Enabled, on an object that is active in the tree.
  bool IsLive() const { return live_; }

  /// Runs the routine up to its first wait. It stops when the object is deactivated or this component destroyed, and
  /// does not start on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Takes this component, not its object, away at the end of the frame.
  void DestroyComponent();

  /// Lists the fields and handlers that a template may set and that a copy takes over. See schema.h.
  virtual void Describe(Schema& /*schema*/) {}
  /// Called once a template has set and bound the fields. Throws when they don't fit together, which the template
  /// loader reports with the file and line.
  virtual void Validate() const {}
  /// Spares the renderer a `dynamic_cast` for every component in every frame.
  virtual Graphic* AsGraphic() { return nullptr; }
  /// Changes how the object and all below it are shown, as a canvas or a clip does.
  virtual void PassDown(VisibleObject& /*place*/) const {}

 protected:
  /// Once, before anything that wakes with it has its `Awake`: for the engine's components to be in place by then.
  virtual void Prepare() {}
  /// Once, when the object is first active in the tree, after its whole template is built and bound.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the component's first frame.
  virtual void Start() {}
  /// Every `Time::kFixedStep` of game time.
  virtual void FixedUpdate() { Ignore(detail::Phase::FixedUpdate); }
  virtual void Update() { Ignore(detail::Phase::Update); }
  /// After routines and tweens; for the engine's own animations.
  virtual void Animate() { Ignore(detail::Phase::Animate); }
  virtual void LateUpdate() { Ignore(detail::Phase::LateUpdate); }
  virtual void OnDisable() {}
  /// Only for a component that had its `Awake`.
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  friend class Object;
  friend class detail::World;

  static constexpr std::uint8_t Bit(detail::Phase phase) { return 1 << static_cast<int>(phase); }
  /// A phase that a class does not override costs one call, after which the component leaves that phase's list. So an
  /// override must not call these defaults.
  void Ignore(detail::Phase phase) { ignoredPhases_ |= Bit(phase); }

  void PrepareIfDue();
  void WakeIfDue();
  /// Brings `live_` in line with the flags, with `OnEnable` or `OnDisable`.
  void UpdateLiveness();
  void NotifyDestroyed();

  bool enabled_ = true;
  bool prepared_ = false;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;
  bool hasRoutines_ = false;
  std::uint8_t ignoredPhases_ = 0;
  std::uint8_t listedPhases_ = 0;
};

}  // namespace mirvo
