// Draws a level for its plan from the hand-drawn shapes and motifs: a board shape, the goal's pieces, and one or two
// other ideas laid out as symmetric motifs. The moves and star scores it leaves as placeholders, for the tuner.
#pragma once

#include <cstdint>
#include <string>

#include "board/level_file.h"
#include "levels/designs.h"
#include "levels/plan.h"

namespace mirvo {

struct Composition {
  LevelData level;
  /// The shape and the ideas, for the notes.
  std::string summary;

  /// A draw can fail, for a board with no room for its goal or whose content breaks a rule; try another seed.
  bool Failed() const { return summary.starts_with("failed"); }
};

/// The same seed, plan and load draw the same level. `load`, about 1, scales how much the goal asks for and how strong
/// the obstacles are: the tuner lowers it for a level that needs too many moves, and raises it for one that needs too
/// few.
Composition Compose(const LevelPlan& plan, const Designs& designs, std::uint64_t seed, double load);

/// The text of a level file, a board row to a line, the top row first.
std::string LevelFileText(const LevelData& level);

}  // namespace mirvo
