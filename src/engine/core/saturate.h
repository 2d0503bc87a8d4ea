// Integer arithmetic that stops at the ends of `int` instead of wrapping round.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mirvo {

constexpr int ClampToInt(std::int64_t value) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }
constexpr int SaturatingSubtract(int a, int b) { return ClampToInt(std::int64_t{a} - b); }
constexpr int SaturatingMultiply(int a, int b) { return ClampToInt(std::int64_t{a} * b); }

}  // namespace mirvo
