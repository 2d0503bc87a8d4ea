// What runs behind a `Tween`: motions laid out in time. A plain tween is a timeline of one motion and a sequence one of
// several, so both share delays, loops and completion. Internal to the engine.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween.h"

namespace mirvo::detail {

/// One change of one property.
class Motion {
 public:
  virtual ~Motion() = default;
  /// Reads the start value.
  virtual void Begin() {}
  /// From 0 at the start value to 1 at the end value, and beyond with an ease that overshoots.
  virtual void Apply(float way) = 0;

  /// The object that is changed, or the component and its object. Neither is assigned for a callback.
  LifeId target;
  LifeId object;
};

class Timeline : public Tracked {
 public:
  std::optional<Ease> ease;
  float delay = 0;
  int rounds = 1;
  Loop loop = Loop::Restart;
  bool realTime = false;
  bool ended = false;
  Callback<> onComplete;

  void Append(std::unique_ptr<Motion> motion, float seconds, std::optional<Ease> ownEase = {});
  void AppendInterval(float seconds);
  void AppendCallback(Callback<> callback);
  /// Moves the motions of `other` here and ends it.
  void Append(Timeline& other);
  void Join(Timeline& other);

  bool Touches(LifeId object) const;
  void Advance(float seconds);

 private:
  struct Step {
    std::unique_ptr<Motion> motion;
    float start;
    float seconds;
    std::optional<Ease> ease;
    /// The fraction of its time that was last applied.
    float progress = 0;
    bool begun = false;
  };

  bool HasLostTarget() const;
  void Seek(float time);
  void PlayForwardTo(float time);
  void PlayBackTo(float time);
  void Apply(Step& step, float progress);
  void BeginNextRound();

  std::vector<Step> steps_;
  float duration_ = 0;
  float lastAppendedAt_ = 0;
  /// Within the round, but counting the delay.
  double elapsed_ = 0;
  int round_ = 0;
};

/// The run's timelines, oldest first.
class Timelines {
 public:
  static Timelines& Get();

  Timeline& Add();
  void KillAllOf(LifeId object);
  /// A timeline that is made during this call waits for the next.
  void Advance();

 private:
  std::vector<std::unique_ptr<Timeline>> timelines_;
};

}  // namespace mirvo::detail
