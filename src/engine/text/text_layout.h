// Sets a text: breaks it into lines, shrinks it to its box and gives each letter its place. Places are reference
// pixels from the point of the box that the text is aligned on, such as the middle of its left edge.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace mirvo {

struct Glyph;

struct PlacedLetter {
  const Glyph* glyph;
  /// On the baseline.
  Vec2 pen;
  std::optional<Color> color;
};

struct TextLayout {
  // In ems.
  static constexpr float kLineHeight = 1.2f;
  static constexpr float kCapHeight = 0.72f;

  /// One for each code point outside tags, then a blank one where the text ends.
  std::vector<PlacedLetter> letters;
  int lineCount = 0;
  /// Below 1 when the text was shrunk.
  float scale = 1;
  /// Whole lines with outline and shadow, before shrinking.
  Vec2 preferredSize{0, 0};

  /// A side of the box that is 0 sets no limit.
  static TextLayout Of(std::string_view text, const TextStyle& style, Vec2 box);
};

/// Keeps a layout for as long as it is asked for the same one.
class CachedTextLayout {
 public:
  const TextLayout& Get(std::string_view text, const TextStyle& style, Vec2 box);

 private:
  std::string text_;
  TextStyle style_;
  Vec2 box_{0, 0};
  std::optional<TextLayout> layout_;
};

}  // namespace mirvo
