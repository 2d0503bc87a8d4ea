// What a level file holds, and the one reader of that format. It checks the whole file and touches nothing else, so a
// bad level is refused before it has changed anything, and tools can check levels without playing them.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"

namespace mirvo {

class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A piece's key with a count or a weight.
struct LevelObject {
  std::string key;
  int value = 0;

  bool operator==(const LevelObject&) const = default;
};

/// One of the two cells of a portal. Items go in at "B" and come out at "A".
struct PortalEnd {
  bool isEntrance = false;
  int number = 0;

  bool operator==(const PortalEnd&) const = default;
};

struct LevelData {
  /// The goal type, 1 to 8.
  int iLevelType = 1;
  LevelObject target;
  /// The moves; in a running level, those that are left.
  int iMove = 0;
  /// The row of the collect line, or 0.
  int iDownCollectIndex = 0;
  /// The scores for one, two and three stars.
  int levelMasteryScore1 = 0, levelMasteryScore2 = 0, levelMasteryScore3 = 0;
  /// What the refill may bring, with its weight.
  std::vector<LevelObject> gemSpawnChance;
  /// The cell texts of each layer: parts joined by "#", which the functions below pick out.
  Grid<std::string> floor, top, obj, down, chuansong, collect;

  // Each answer points into its argument.
  static std::string_view GetFloorKeyByID(std::string_view text) { return Part(text, 0); }
  /// "1" where goal pieces may enter.
  static std::string_view GetFloorKeyByFunction(std::string_view text) { return Part(text, 2); }
  static std::string_view GetObjKeyByID(std::string_view text) { return Part(text, 0); }
  /// Which quarter of a large piece the cell holds; "@" is 1.
  static std::string_view GetObjIndexByID(std::string_view text) { return Part(text, 1); }
  /// "0" plain, "1" row stripes, "2" column stripes, "3" wrapped, "4" square.
  static std::string_view GetObjSkillByID(std::string_view text) { return Part(text, 2); }
  static std::string_view GetTopKeyByID(std::string_view text) { return Part(text, 0); }
  static std::string_view GetDownKeyByID(std::string_view text) { return Part(text, 0); }
  static std::string_view GetCollectKeyByID(std::string_view text) { return Part(text, 0); }
  static std::optional<PortalEnd> GetPortal(std::string_view text);

 private:
  /// Empty when the text has fewer parts.
  static std::string_view Part(std::string_view text, int index);
};

/// Throws `LevelFileError` with the first fault.
LevelData ParseLevelFile(std::string_view json);

/// The preset candies of a board of that size: a key or `kRandomKey` a cell. Throws `LevelFileError`.
Grid<std::string> ParsePresetFile(std::string_view json, int rows, int cols);

}  // namespace mirvo
