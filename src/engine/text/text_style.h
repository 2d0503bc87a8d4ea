// Everything but colour that decides how a text is set. Lengths are reference pixels.
#pragma once

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace mirvo {

MIRVO_ENUM(Font, ExtraBold, Bold);
MIRVO_ENUM(TextAlign, Left, Center, Right);
MIRVO_ENUM(VerticalAlign, Top, Center, Bottom);

/// The point of a box that its content is aligned on, as fractions from the bottom left.
inline Vec2 AlignmentPoint(TextAlign align, VerticalAlign verticalAlign) {
  return {static_cast<float>(align) / 2, 1 - static_cast<float>(verticalAlign) / 2};
}

struct TextStyle {
  Font font = Font::ExtraBold;
  float fontSize = 36;
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Center;
  /// Multiplies the font's own distance between lines.
  float lineSpacing = 1;
  /// Breaks lines at the rectangle's width.
  bool wrap = false;
  /// Scales the text down, with its outline and shadow, until it fits the rectangle.
  bool shrink = true;
  /// Reads `<color=#rrggbb>...</color>`. Switch it off for whatever a player wrote.
  bool tags = true;
  /// How far the outline reaches beyond the letters.
  float outline = 0;
  /// Where the outlined shape is drawn again, behind the text; "0,-4" is below it.
  Vec2 shadow{0, 0};

  bool operator==(const TextStyle&) const = default;
};

}  // namespace mirvo
