// A sheet of sample boards for the content docs: each level as the game draws it at the start, cut to its board and
// laid out in a grid under its number.
#pragma once

#include <span>
#include <string>

#include "levels/plan.h"

namespace mirvo {

struct SheetLevel {
  int number = 0;
  bool difficult = false;
};

/// Draws the levels, in order and several to a row, into one PNG file.
void DrawSheet(std::span<const SheetLevel> levels, const std::string& png);

}  // namespace mirvo
