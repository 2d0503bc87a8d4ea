// What every level file must be, beyond what the game's reader checks: rules of content that the game relies on or
// that a player would call a fault. The generator drops candidates that break them, and the tests run them over the
// shipped files.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "board/level_file.h"

namespace mirvo {

/// The faults of one level: a goal that its pieces can't meet, a cover on a strawberry box or on an empty cell, a
/// penguin out of place, a cell that nothing can ever refill.
std::vector<std::string> ContentFaults(const LevelData& level);

/// Moves from 15 to 45, and star scores that rise.
std::vector<std::string> TuningFaults(const LevelData& level);

struct ChainLevel {
  std::string name;
  int number = 0;
  bool difficult = false;
  LevelData level;
};

/// Faults across the levels, given in order with the main chain first: two boards alike, a goal that comes three times
/// running after level 20, a table key or a portal that no level uses, a piece used before the level that brings it
/// in.
std::vector<std::string> ChainFaults(std::span<const ChainLevel> levels);

/// The later level of each pair that has one board.
std::vector<const ChainLevel*> RepeatedBoards(std::span<const ChainLevel> levels);

/// The champion table must name 300 different levels of the main chain, none with a tutorial.
std::vector<std::string> ChampionFaults(std::span<const int> championLevels, std::span<const int> tutorialLevels);

}  // namespace mirvo

namespace mirvo {

/// A text file of a resources folder, by its name there. Throws `LevelFileError` when it can't be read.
std::string ReadResourceText(const std::string& resources, const std::string& name);

/// The level files under a resources folder: levels 1 to 2000, then the difficult ones. Adds a fault for each that
/// is missing or malformed.
std::vector<ChainLevel> ReadChain(const std::string& resources, std::vector<std::string>& faults);
/// The levels that the champion table names, in order.
std::vector<int> ReadChampionTable(const std::string& resources);
/// The levels that have a tutorial file.
std::vector<int> TutorialLevels(const std::string& resources);

}  // namespace mirvo
