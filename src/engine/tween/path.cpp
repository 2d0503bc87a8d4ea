/*
 * Turns a list of points into corners that each carry the distance travelled so far, so that a
 * fraction of the whole length can be looked up by binary search and mixed between two neighbours.
 * The constructor lays straight lines first; for a curve, the resulting corners serve as knots and
 * are replaced by short lines. Both go through `LineTo`, which keeps the distances rising.
 */
#include "engine/tween/path.h"

#include <utility>

namespace mirvo {
namespace {

constexpr int kLinesPerCurve = 12;
/// Points closer than this differ only by rounding; a curve through both would tie a knot.
constexpr float kSamePoint = 1e-4f;

}  // namespace

Path::Path(Vec2 start, std::span<const Vec2> points, PathShape shape) {
  corners_.reserve(points.size() + 1);
  corners_.push_back({start, 0});
  for (const Vec2& point : points) LineTo(point);
  if (shape == PathShape::CatmullRom) RoundOff();
  // Puts the end exactly on the last point, which `LineTo` may have dropped as too close.
  if (!points.empty()) corners_.back().point = points.back();
}

void Path::LineTo(Vec2 point) {
  const float length = Distance(corners_.back().point, point);
  if (length > kSamePoint) corners_.push_back({point, corners_.back().distance + length});
}

void Path::RoundOff() {
  const std::vector<Corner> knots = std::exchange(corners_, {corners_.front()});
  const int last = static_cast<int>(knots.size()) - 1;
  const auto knot = [&](int index) { return knots[std::clamp(index, 0, last)].point; };
  const auto slope = [&](int index) { return (knot(index + 1) - knot(index - 1)) * 0.5f; };
  corners_.reserve(last * kLinesPerCurve + 1);
  for (int index = 0; index < last; ++index) {
    for (int line = 1; line <= kLinesPerCurve; ++line) {
      const float t = static_cast<float>(line) / kLinesPerCurve;
      LineTo(Hermite(knot(index), slope(index), knot(index + 1), slope(index + 1), t));
    }
  }
}

Vec2 Path::At(float fraction) const {
  const float distance = Clamp01(fraction) * corners_.back().distance;
  const auto next = std::ranges::upper_bound(corners_, distance, {}, &Corner::distance);
  // There is always a corner before `next`, since the first has distance 0.
  const Corner& last = *std::prev(next);
  if (next == corners_.end()) return last.point;
  return Lerp(last.point, next->point, (distance - last.distance) / (next->distance - last.distance));
}

}  // namespace mirvo
