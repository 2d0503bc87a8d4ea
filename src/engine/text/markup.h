// Colour tags in a text: `<color=#rrggbb>`, `<color=#rrggbbaa>` or `<color=red>`, up to `</color>`. They nest.
// Whatever is not exactly such a tag stays in the text. A backslash before "<" or before another backslash makes that
// character a letter, so that a text which a player wrote can stand inside the game's own tags (`EscapeMarkup`).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mirvo {

struct MarkedLetter {
  char32_t code{};
  /// Empty outside all tags.
  std::optional<Color> color;
};

std::vector<MarkedLetter> ReadMarkup(std::string_view text, bool readTags);

/// The text with every "<" and backslash escaped, so that a reader of tags shows it letter for letter.
std::string EscapeMarkup(std::string_view text);

}  // namespace mirvo
