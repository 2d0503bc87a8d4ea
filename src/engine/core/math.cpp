/*
 * Works out spring steps, hex colours, and the inverse and bounds of transforms.
 */
#include "engine/core/math.h"

#include <charconv>

namespace mirvo {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps a `smoothTime` of 0 from dividing by zero.
  const float omega = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-omega * deltaTime);
  const float offset = current - target;
  const float push = (velocity + omega * offset) * deltaTime;
  const float nextOffset = (offset + push) * decay;
  // Opposite signs mean that the step crossed the target, so it stops there.
  if (offset * nextOffset < 0) {
    velocity = 0;
    return target;
  }
  velocity = (velocity - omega * push) * decay;
  return target + nextOffset;
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t bits = 0;
  const char* const end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  if (text.size() == 7) return FromRgb(bits);
  // "#ff000080" leaves 0xff0000 after the shift, and its alpha is 128 / 255, about 0.5.
  return FromRgb(bits >> 8).WithAlpha(static_cast<float>(bits & 0xff) / 255);
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
  Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {0, 0}};
  // Needs the inverted axes first: with scale 2 and origin (4, 0), the inverse's origin is (-2,
  // 0).
  inverse.origin = -inverse.Vector(origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 size = rect.Size();
  // Absolute values keep mirrored or turned axes from cancelling out: 4 by 2 turned by 90 degrees
  // gives 2 by 4.
  return Rect::Around(Point(rect.Center()), {std::abs(x.x * size.x) + std::abs(y.x * size.y),
                                             std::abs(x.y * size.x) + std::abs(y.y * size.y)});
}

}  // namespace mirvo
