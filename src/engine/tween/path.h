// A way through a list of points that is travelled at constant speed, however unevenly the points are spaced.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace mirvo {

enum class PathShape { Straight, CatmullRom };

/// The cubic that leaves `from` and reaches `to` with the given slopes.
template <class T>
T Hermite(T from, T fromSlope, T to, T toSlope, float t) {
  const float rest = 1 - t;
  return Lerp(from, to, t * t * (3 - 2 * t)) + (fromSlope * rest - toSlope * t) * (t * rest);
}

class Path {
 public:
  /// From `start` through all the points. A first point that is `start` itself changes nothing.
  Path(Vec2 start, std::span<const Vec2> points, PathShape shape);

  /// The point at a fraction of the length, which is held between 0 and 1.
  Vec2 At(float fraction) const;

 private:
  struct Corner {
    Vec2 point;
    float distance;
  };

  void LineTo(Vec2 point);
  void RoundOff();

  std::vector<Corner> corners_;
};

}  // namespace mirvo
