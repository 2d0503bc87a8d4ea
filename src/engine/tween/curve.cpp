/*
 * Keeps keys sorted by time and interpolates between the two around the time asked for.
 */
#include "engine/tween/curve.h"

#include <algorithm>

#include "engine/tween/path.h"

namespace mirvo {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) { std::ranges::stable_sort(keys_, {}, &Key::time); }

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // The first key later than `time`, so `span` is above 0 even when keys share a time.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  if (next == keys_.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == keys_.end()) return last.value;
  const float span = next->time - last.time;
  return Hermite(last.value, last.outTangent * span, next->value, next->inTangent * span, (time - last.time) / span);
}

}  // namespace mirvo
