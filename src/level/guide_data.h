// One step of a tutorial, and the reader of the file that lists a level's steps. docs/content.md has the format.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "engine/core/math.h"

namespace mirvo {

/// What a step asks of the player. The numbers are those of the tutorial files.
enum class GuideType { Swap = 1, LookAtGoal, PickProp4, PickProp5, PickProp6, TapCells, LookAtCells };

struct GuideData {
  GuideType guideType = GuideType::Swap;
  /// Only a note: every step shows its panel.
  bool showPanel = true;
  std::string panelText;
  Vec2 panelPos{0, 0};
  /// The mark of each cell. Empty for a step that does not point at the board.
  Grid<std::string> candyObj;

  /// Reads the step of that number, for a board of the current size. Throws when it is malformed.
  void InitGuide(int step, const nlohmann::json& dGuideJsonData);

  /// The highlighted cells, in scan order.
  std::vector<Cell> MarkedCells() const;
  /// Those of them whose pieces may be swapped.
  std::vector<Cell> MovableCells() const;
  /// The booster whose button the step points at.
  std::optional<int> Booster() const;
};

/// Throws `LevelFileError` with the first fault.
std::vector<GuideData> ParseGuideFile(std::string_view json);

}  // namespace mirvo
