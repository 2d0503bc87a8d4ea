// Colour tags in a text: `<color=#rrggbb>`, `<color=#rrggbbaa>` or `<color=red>`, up to `</color>`. They nest.
// Whatever is not exactly such a tag stays in the text.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mirvo {

struct MarkedLetter {
  char32_t code;
  /// Empty outside all tags.
  std::optional<Color> color;
};

std::vector<MarkedLetter> ReadMarkup(std::string_view text, bool readTags);

}  // namespace mirvo
