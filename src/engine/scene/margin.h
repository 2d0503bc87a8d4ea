#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace mirvo {

/// Room kept free along the inside of a rectangle.
struct Margin {
  Vec2 leftBottom{0, 0};
  Vec2 rightTop{0, 0};

  Vec2 Size() const { return leftBottom + rightTop; }
  Rect Inside(const Rect& rect) const { return {rect.min + leftBottom, rect.max - rightTop}; }
  bool operator==(const Margin&) const = default;
};

/// "left,top,right,bottom", or one number for all.
void ParseField(std::string_view text, Margin& margin);

/// Four numbers joined by commas, or `shortCount` of them that repeat.
std::array<float, 4> ParseFour(std::string_view text, std::size_t shortCount, std::string_view expected);

}  // namespace mirvo
