#include "engine/tween/ease.h"

#include <array>

#include "engine/core/math.h"

namespace mirvo {
namespace {

/// Overshoots by a tenth of the way.
constexpr float kOvershoot = 1.70158f;
/// Keeps that tenth when the curve is squeezed into each half of an in-out ease.
constexpr float kHalfOvershoot = kOvershoot * 1.525f;

float Sine(float t) { return 1 - std::cos(Radians(90 * t)); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return Quad(t) * Quad(t); }
float Back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

float Elastic(float t) {
  constexpr float kPeriod = 0.3f;
  return std::exp2(10 * (t - 1)) * std::cos(Radians(360 * (t - 1) / kPeriod));
}

/// Parabolic hops, each half as long as the next; the last is cut off at its top.
float Bounce(float t) {
  constexpr float kLength = 2.75f;
  float x = t * kLength;
  float hop = 0.25f;
  for (; x > hop; hop *= 2) x -= hop;
  return x * (hop - x);
}

/// The other forms of a family are mirror images of its in form.
struct Family {
  float (*in)(float){};
  float (*half)(float) = in;
};

constexpr std::array<Family, 7> kFamilies{{
    {Sine},
    {Quad},
    {Cubic},
    {Quart},
    {[](float t) { return Back(t, kOvershoot); }, [](float t) { return Back(t, kHalfOvershoot); }},
    {Elastic},
    {Bounce},
}};

enum class Form { In, Out, InOut };
constexpr int kFormCount = 3;

}  // namespace

float Eased(Ease ease, float t) {
  if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const Family& family = kFamilies[index / kFormCount];
  switch (static_cast<Form>(index % kFormCount)) {
    case Form::In: return family.in(t);
    case Form::Out: return 1 - family.in(1 - t);
    case Form::InOut: break;
  }
  return t < 0.5f ? family.half(2 * t) / 2 : 1 - family.half(2 - 2 * t) / 2;
}

}  // namespace mirvo
