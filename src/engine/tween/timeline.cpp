/*
 * Plays steps, each a motion with a start and a length, along one clock. `Timelines::Advance`
 * hands the frame's time to the timelines; `Timeline::Advance` splits it into rounds, and `Seek`
 * picks the direction and walks the steps, applying those that the time has reached. Kills, lost
 * targets, joins and completion meet in the `ended` flag, which stops the walk and lets the
 * timeline be erased after the frame's pass.
 */
#include "engine/tween/timeline.h"

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"

// Callbacks may add to any list here and kill any timeline, so lists are walked by index and a kill only sets a flag.

namespace mirvo::detail {
namespace {

constexpr Ease kDefaultEase = Ease::OutQuad;

class Call final : public Motion {
 public:
  explicit Call(Callback<> callback) : callback_(std::move(callback)) {}

  void Apply(float way) override {
    if (way > 0) Guarded(callback_);
  }

 private:
  Callback<> callback_;
};

// `time` is built from summed frame times, so a moment counts as reached a rounding error early.
bool Reached(double time, float moment) { return time + Time::kRounding >= moment; }

}  // namespace

void Timeline::Append(std::unique_ptr<Motion> motion, float seconds, std::optional<Ease> ownEase) {
  steps_.push_back({std::move(motion), duration_, std::max(0.0f, seconds), ownEase});
  AppendInterval(seconds);
}

void Timeline::AppendInterval(float seconds) {
  lastAppendedAt_ = duration_;
  duration_ += std::max(0.0f, seconds);
}

void Timeline::AppendCallback(Callback<> callback) { Append(std::make_unique<Call>(std::move(callback)), 0); }

void Timeline::Append(Timeline& other) {
  lastAppendedAt_ = duration_;
  Join(other);
}

void Timeline::Join(Timeline& other) {
  if (other.rounds != 1 || other.elapsed_ > 0 || &other == this) {
    throw std::logic_error("A sequence takes only other tweens that have not begun and do not loop");
  }
  // Becomes the last step of `other`, so it still runs at that place inside the longer timeline.
  if (other.onComplete) other.AppendCallback(std::move(other.onComplete));
  // With the last append at 0.5 and a delay of 0.1, a step that starts at 0.2 in `other` starts
  // here at 0.8.
  const float start = lastAppendedAt_ + other.delay;
  for (Step& step : std::exchange(other.steps_, {})) {
    steps_.push_back({std::move(step.motion), start + step.start, step.seconds, step.ease ? step.ease : other.ease});
  }
  duration_ = std::max(duration_, start + other.duration_);
  other.ended = true;
}

bool Timeline::Touches(LifeId object) const {
  return std::ranges::any_of(steps_, [object](const Step& step) { return step.motion->object == object; });
}

bool Timeline::HasLostTarget() const {
  return std::ranges::any_of(steps_, [this](const Step& step) {
    // A finished step needs its target again only if the timeline loops.
    const bool isNeeded = step.progress < 1 || rounds != 1;
    return isNeeded && step.motion->target.Assigned() && !step.motion->target.Alive();
  });
}

void Timeline::Advance(float seconds) {
  ended = ended || HasLostTarget();
  elapsed_ += seconds;
  while (!ended && Reached(elapsed_, delay)) {
    const auto time = static_cast<float>(elapsed_ - delay);
    if (!Reached(time, duration_)) return Seek(time);
    // Ends the round exactly; the rest is carried over. With a delay of 0.1 and a length of 0.3,
    // an elapsed 0.5 leaves 0.1 for the next round.
    Seek(duration_);
    if (ended) return;
    if (rounds != Tween::kEndless && round_ + 1 >= rounds) {
      ended = true;
      return onComplete();
    }
    BeginNextRound();
    // Rounds of no length would never use the time up.
    if (duration_ == 0) return;
  }
}

void Timeline::BeginNextRound() {
  elapsed_ -= duration_;
  ++round_;
  if (loop == Loop::Restart) PlayBackTo(0);
  if (loop != Loop::Incremental) return;
  // Marks the steps as unplayed without moving anything back; `Apply` adds `round_` whole ways
  // instead.
  for (Step& step : steps_) step.progress = 0;
}

void Timeline::Seek(float time) {
  const bool isBackwards = loop == Loop::Yoyo && round_ % 2 == 1;
  isBackwards ? PlayBackTo(duration_ - time) : PlayForwardTo(time);
}

void Timeline::PlayForwardTo(float time) {
  for (std::size_t index = 0; index < steps_.size() && !ended; ++index) {
    Step& step = steps_[index];
    // A finished step is not applied again, so it cannot overwrite a later step on the same
    // property or repeat a callback.
    if (step.progress == 1 || !Reached(time, step.start)) continue;
    // A step of no length is over once reached, so the division never sees a zero.
    const bool isOver = time >= duration_ || Reached(time, step.start + step.seconds);
    Apply(step, isOver ? 1 : Clamp01((time - step.start) / step.seconds));
  }
}

void Timeline::PlayBackTo(float time) {
  // From last to first, so that of several steps on one property the earliest has the final word.
  for (std::size_t index = steps_.size(); index-- > 0 && !ended;) {
    Step& step = steps_[index];
    if (step.progress == 0 || time > step.start + step.seconds) continue;
    Apply(step, time <= step.start ? 0 : Clamp01((time - step.start) / step.seconds));
  }
}

void Timeline::Apply(Step& step, float progress) {
  if (!std::exchange(step.begun, true)) step.motion->Begin();
  // Stored before the motion runs, because a callback may append a step and so move the list,
  // which leaves `step` dangling.
  step.progress = progress;
  const auto wayBefore = static_cast<float>(loop == Loop::Incremental ? round_ : 0);
  step.motion->Apply(wayBefore + Eased(step.ease.value_or(ease.value_or(kDefaultEase)), progress));
}

Timelines& Timelines::Get() { return PerRun<Timelines>(); }

Timeline& Timelines::Add() { return *timelines_.emplace_back(std::make_unique<Timeline>()); }

void Timelines::KillAllOf(LifeId object) {
  for (const auto& timeline : timelines_) timeline->ended = timeline->ended || timeline->Touches(object);
}

void Timelines::Advance() {
  const float delta = Time::Delta();
  const float realDelta = Time::RealDelta();
  for (std::size_t index = 0, count = timelines_.size(); index < count; ++index) {
    Timeline& timeline = *timelines_[index];
    if (!Guarded([&] { timeline.Advance(timeline.realTime ? realDelta : delta); })) timeline.ended = true;
  }
  std::erase_if(timelines_, [](const auto& timeline) { return timeline->ended; });
}

}  // namespace mirvo::detail
