/*
 * Starts sequences and changes running timelines through handles. The setters go through `With`,
 * which hands the timeline to a small change and returns the handle, so that calls chain and do
 * nothing once it has ended. Kills only raise a flag; the timeline itself is erased later by
 * `Timelines::Advance`.
 */
#include "engine/tween/tween.h"

#include "engine/scene/object.h"
#include "engine/tween/timeline.h"

namespace mirvo {

using detail::Timeline;
using detail::Timelines;

template <class Change>
Tween Tween::With(Change change) const {
  if (IsRunning()) change(*timeline_);
  return *this;
}

Tween Tween::Sequence() { return Tween(&Timelines::Get().Add()); }

Tween Tween::Append(Tween next) const {
  // Both handles must still run: if either has ended, neither timeline is touched.
  return With([&](Timeline& timeline) { next.With([&](Timeline& taken) { timeline.Append(taken); }); });
}

Tween Tween::Join(Tween other) const {
  return With([&](Timeline& timeline) { other.With([&](Timeline& taken) { timeline.Join(taken); }); });
}

Tween Tween::AppendInterval(float seconds) const {
  return With([&](Timeline& timeline) { timeline.AppendInterval(seconds); });
}

Tween Tween::AppendCallback(Callback<> callback) const {
  return With([&](Timeline& timeline) { timeline.AppendCallback(std::move(callback)); });
}

Tween Tween::Ease(mirvo::Ease ease) const {
  return With([&](Timeline& timeline) { timeline.ease = ease; });
}

Tween Tween::Delay(float seconds) const {
  // A negative delay counts as none.
  return With([&](Timeline& timeline) { timeline.delay = std::max(0.0f, seconds); });
}

Tween Tween::Loops(int rounds, Loop loop) const {
  return With([&](Timeline& timeline) {
    timeline.rounds = rounds;
    timeline.loop = loop;
  });
}

Tween Tween::RealTime() const {
  return With([](Timeline& timeline) { timeline.realTime = true; });
}

Tween Tween::OnComplete(Callback<> callback) const {
  return With([&](Timeline& timeline) { timeline.onComplete = std::move(callback); });
}

bool Tween::IsRunning() const { return timeline_ && !timeline_->ended; }

void Tween::Kill() const {
  if (timeline_) timeline_->ended = true;
}

void Tween::Kill(Ref<Object> object) {
  if (object) Timelines::Get().KillAllOf(object.Life());
}

Wait Tween::operator co_await() const {
  // The condition holds its own copy of the handle, so it does not depend on the `Tween` that was
  // awaited.
  return Until([tween = *this] { return !tween.IsRunning(); });
}

}  // namespace mirvo
