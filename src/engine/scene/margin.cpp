/*
 * Reads lists of four numbers, where a shorter list repeats, and builds margins from them.
 */
#include "engine/scene/margin.h"

#include "engine/scene/schema.h"

namespace mirvo {

std::array<float, 4> ParseFour(std::string_view text, std::size_t shortCount, std::string_view expected) {
  const std::vector<std::string_view> parts = Split(text, ',');
  std::array<float, 4> numbers{};
  if (parts.size() != shortCount && parts.size() != numbers.size()) ThrowBadField(text, expected);
  // The index wraps at the number of parts: with a `shortCount` of 2, "3,5" gives 3, 5, 3, 5.
  for (std::size_t index = 0; index < numbers.size(); ++index) ParseField(parts[index % parts.size()], numbers[index]);
  return numbers;
}

void ParseField(std::string_view text, Margin& margin) {
  const auto [left, top, right, bottom] = ParseFour(text, 1, "one number or \"left,top,right,bottom\"");
  // Regroups by corner: "1,2,3,4" becomes {1, 4} and {3, 2}.
  margin = {{left, bottom}, {right, top}};
}

}  // namespace mirvo
