/*
 * Reads the level files and the tables around them, and reports what is wrong as a list of
 * sentences, empty if nothing is. ReadChain parses the levels; ContentFaults and TuningFaults
 * judge one level, ChainFaults and RepeatedBoards compare levels with each other, and
 * ChampionFaults tests the list of champion stages. The checks go on after a fault, so that one
 * run reports many. On all boards rows count from the bottom, so adding {1, 0} to a cell gives the
 * one above it.
 */
#include "levels/checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "config/board_tables.h"
#include "levels/plan.h"

namespace mirvo {
namespace {

using Faults = std::vector<std::string>;

// Both ends are allowed: 15 and 45 moves pass, 14 and 46 are faults.
constexpr int kFewestMoves = 15, kMostMoves = 45;
constexpr int kChampionLevels = 300;

std::string_view FloorKey(const LevelData& level, Cell cell) { return LevelData::GetFloorKeyByID(level.floor[cell]); }
std::string_view ObjKey(const LevelData& level, Cell cell) { return LevelData::GetObjKeyByID(level.obj[cell]); }

template <class T>
bool AnyCell(const Grid<T>& grid, const auto& test) {
  for (const Cell cell : grid.Cells()) {
    if (test(cell)) return true;
  }
  return false;
}

// Both keys are holes, but items fall only through "E"; FedCells stops at "N".
bool IsHole(const LevelData& level, Cell cell) {
  const std::string_view key = FloorKey(level, cell);
  return key == "E" || key == "N";
}
// Tests the bounds first, so it may be asked about cells beyond the edge. Callers rely on this and
// ask it before they index a layer.
bool IsPlayable(const LevelData& level, Cell cell) { return level.floor.Contains(cell) && !IsHole(level, cell); }

/// Pieces that never leave their cell, so that nothing passes them.
bool IsPermanent(std::string_view key) { return key == "MB" || key == "MQ"; }

/// Says where a cell is as a designer reads the file: from 1, and from the top.
std::string Where(const LevelData& level, Cell cell) {
  // On a board of 9 rows, cell {8, 0} is "row 1 column 1" and cell {0, 2} is "row 9 column 3".
  return fmt::format("row {} column {}", level.floor.Rows() - cell.row, cell.col + 1);
}

int CountObj(const LevelData& level, std::string_view key) {
  int count = 0;
  // Objects written on holes don't count.
  for (const Cell cell : level.obj.Cells()) count += IsPlayable(level, cell) && ObjKey(level, cell) == key;
  return count;
}

/// Which cells gravity and the refill can bring items into, once everything that can go has gone: straight down from
/// the top of a column or across passable holes, diagonally past what stays, and out of portals.
Grid<bool> FedCells(const LevelData& level) {
  const int rows = level.floor.Rows(), cols = level.floor.Cols();
  Grid<bool> fed(rows, cols);
  // Whether items can move on from a cell. A cell under "MB" therefore gets nothing from straight
  // above and needs a diagonal neighbour.
  const auto passes = [&](Cell cell) { return IsPlayable(level, cell) && !IsPermanent(ObjKey(level, cell)); };
  for (const Cell cell : level.chuansong.Cells()) {
    const std::optional<PortalEnd> end = LevelData::GetPortal(level.chuansong[cell]);
    // Portal exits are the starting points that need nothing above them, and the only way in for a
    // cell with the floor "W".
    if (end && !end->isEntrance) fed[cell] = true;
  }
  // From above: the cell over it, or the first playable one over a run of holes that let items through.
  const auto fedFromAbove = [&](Cell cell) {
    if (FloorKey(level, cell) == "W") return false;
    // Climbs until something decides. Past the top edge the cell is fed; at a playable cell it
    // depends on whether that one is fed and lets items go; a hole other than "E" blocks. So a
    // cell under two "E" holes that reach the top edge is fed.
    for (Cell above = cell + Cell{1, 0};; above = above + Cell{1, 0}) {
      if (!level.floor.Contains(above)) return true;
      if (IsPlayable(level, above)) return passes(above) && fed[above];
      if (FloorKey(level, above) != "E") return false;
    }
  };
  for (bool changed = true; changed;) {
    changed = false;
    // From the top row down, so that a cell is judged after those above it, which are the ones
    // that can feed it. The outer loop ends with a pass that changes nothing.
    for (int row = rows - 1; row >= 0; --row) {
      for (int col = 0; col < cols; ++col) {
        const Cell cell{row, col};
        if (fed[cell] || !IsPlayable(level, cell)) continue;
        // The order within each pair matters: passes is false beyond the edge, which keeps fed
        // from being indexed there.
        const bool fromSide =
            FloorKey(level, cell) != "W" && ((passes(cell + Cell{1, -1}) && fed[cell + Cell{1, -1}]) ||
                                             (passes(cell + Cell{1, 1}) && fed[cell + Cell{1, 1}]));
        if (fedFromAbove(cell) || fromSide) fed[cell] = changed = true;
      }
    }
  }
  return fed;
}

void CheckCovers(const LevelData& level, Faults& faults) {
  for (const Cell cell : level.top.Cells()) {
    if (LevelData::GetTopKeyByID(level.top[cell]) == kNoPieceKey) continue;
    // The floor "K" counts as a cell without an item, although it is playable.
    if (!IsPlayable(level, cell) || FloorKey(level, cell) == "K") {
      faults.push_back(fmt::format("a cover at {} has no item under it", Where(level, cell)));
    } else if (ObjKey(level, cell) == "CM") {
      faults.push_back(fmt::format("a cover lies on a strawberry box at {}", Where(level, cell)));
    }
  }
}

void CheckBoxes(const LevelData& level, Faults& faults) {
  // Parts 1 to 4 seen from part 1: itself, the one to its right, the one below and the one below
  // to the right. Rows count upward, so -1 is down.
  static constexpr Cell kParts[] = {{0, 0}, {0, 1}, {-1, 0}, {-1, 1}};
  for (const Cell cell : level.obj.Cells()) {
    // Starts from part 1 alone, so that a whole box is judged once and not four times.
    if (ObjKey(level, cell) != "CM" || LevelData::GetObjIndexByID(level.obj[cell]) != "1") continue;
    for (int part = 0; part < 4; ++part) {
      const Cell at = cell + kParts[part];
      if (!IsPlayable(level, at) || ObjKey(level, at) != "CM" ||
          LevelData::GetObjIndexByID(level.obj[at]) != std::to_string(part + 1)) {
        faults.push_back(fmt::format("the strawberry box at {} is not whole", Where(level, cell)));
        break;
      }
    }
  }
}

void CheckPenguins(const LevelData& level, Faults& faults) {
  // Shared by all the penguins, so that a second one on the same cell is found.
  Grid<bool> taken(level.floor.Rows(), level.floor.Cols());
  for (const Cell cell : level.collect.Cells()) {
    const std::string_view key = LevelData::GetCollectKeyByID(level.collect[cell]);
    if (key == kNoPieceKey) continue;
    const auto* const penguin = std::ranges::find(kPenguins, key, &Footprint::key);
    if (penguin == std::end(kPenguins)) continue;
    // The key stands at the top left of the footprint. A penguin of 2 rows and 3 columns at {5, 3}
    // covers {4, 3} to {5, 5}.
    for (const Cell part : CellRange(cell - Cell{penguin->rows - 1, 0}, cell + Cell{0, penguin->cols - 1})) {
      // Each part needs a playable cell, no other penguin there, and a piece in the down layer
      // over it.
      if (!IsPlayable(level, part) || taken.Get(part) ||
          LevelData::GetDownKeyByID(level.down.Get(part)) == kNoPieceKey) {
        faults.push_back(fmt::format("the penguin at {} is not all under ice on its own cells", Where(level, cell)));
        break;
      }
      taken[part] = true;
    }
  }
}

// Tests that the board can meet the goal its level type names. Each fault is added and the tests
// go on; a type without a case below adds none.
void CheckGoal(const LevelData& level, Faults& faults) {
  const auto fail = [&](std::string_view fault) {
    faults.push_back(fmt::format("goal {}: {}", level.iLevelType, fault));
  };
  const auto hasDown = [&](auto test) {
    return AnyCell(level.down, [&](Cell cell) { return test(LevelData::GetDownKeyByID(level.down[cell])); });
  };
  // The message names the key that the goal needs, not the one that the level has.
  const auto targetIs = [&](std::string_view key) {
    if (level.target.key != key) fail(fmt::format("its pieces are \"{}\"", key));
  };
  switch (static_cast<Goal>(level.iLevelType)) {
    case Goal::Honey:
      if (!hasDown([](std::string_view key) { return key == "D"; })) fail("there is no honey to spread");
      if (hasDown([](std::string_view key) { return key.starts_with("ICE"); })) fail("ice would hide the honey");
      for (const char* key : {"MB", "MQ", "CM"}) {
        if (CountObj(level, key) > 0) fail(fmt::format("\"{}\" keeps honey off its cells", key));
      }
      break;
    case Goal::Penguins:
      if (!AnyCell(level.collect, [&](Cell cell) { return level.collect[cell] != kNoPieceKey; })) {
        fail("there is no penguin");
      }
      if (hasDown([](std::string_view key) { return key == "D"; }) ||
          CountObj(level, "MFG1") + CountObj(level, "MFG2") > 0) {
        fail("honey would keep penguins buried");
      }
      break;
    case Goal::Cherries:
      if (CountObj(level, "J") == 0) fail("there is no cherry");
      for (const Cell cell : level.obj.Cells()) {
        // Looks at the first letter of the cover's whole ID, not at its key.
        if (IsPlayable(level, cell) && ObjKey(level, cell) == "J" && !level.top[cell].starts_with('A')) {
          fail(fmt::format("the cherry at {} is not under jelly", Where(level, cell)));
        }
      }
      break;
    case Goal::Waffles:
      targetIs("H");
      if (level.iDownCollectIndex < 1) fail("there is no collect line");
      if (!AnyCell(level.floor,
                   [&](Cell cell) { return LevelData::GetFloorKeyByFunction(level.floor[cell]) == "1"; })) {
        fail("no cell brings waffles");
      }
      break;
    case Goal::Bears:
      targetIs("S1");
      // The four keys are added up and must match the target exactly: two "S1" and one "S3" need a
      // target of 3.
      if (CountObj(level, "S1") + CountObj(level, "S2") + CountObj(level, "S3") + CountObj(level, "S4") !=
          level.target.value) {
        fail("asks for another number of bears than it has");
      }
      break;
    case Goal::Strawberries:
      targetIs("CM");
      // Each box takes four cells, so 8 cells of "CM" are two boxes. Multiplying first keeps the
      // integer division from cutting early. Asking for fewer berries than there are is fine.
      if (level.target.value > kBerriesInABox * CountObj(level, "CM") / 4)
        fail("asks for more berries than its boxes hold");
      break;
    case Goal::Fish: targetIs("YU1"); break;
    case Goal::Toast:
      targetIs("MB");
      if (CountObj(level, "MB") == 0) fail("there is no toaster");
      break;
  }
}

// Two levels have the same text only if their size and all six layers agree. Moves, goal and
// scores are left out, so the same board with another goal is still a repeat. The size comes first
// to tell apart boards whose cells read alike in another shape.
std::string BoardText(const LevelData& level) {
  std::string text = fmt::format("{}x{}", level.floor.Cols(), level.floor.Rows());
  for (const Grid<std::string>* grid :
       {&level.floor, &level.top, &level.obj, &level.down, &level.chuansong, &level.collect}) {
    for (const Cell cell : grid->Cells()) text += "|" + (*grid)[cell];
  }
  return text;
}

/// Every key of a board table, named as its layer's files name it.
template <class Key>
void AddKeys(std::set<std::string>& keys, std::string_view layer) {
  // Has to spell names just as AddUsedKeys does, such as "obj:CM", since ChainFaults compares the
  // two sets as text.
  for (const std::string_view name : EnumNames<Key>()) keys.insert(fmt::format("{}:{}", layer, name));
}

void AddUsedKeys(const LevelData& level, std::set<std::string>& used) {
  for (const Cell cell : level.floor.Cells()) {
    // Before the test for holes, so that the floor keys of holes count as used too. Whatever other
    // layers hold on a hole is ignored.
    used.insert(fmt::format("floor:{}", FloorKey(level, cell)));
    if (!IsPlayable(level, cell)) continue;
    used.insert(fmt::format("obj:{}", ObjKey(level, cell)));
    used.insert(fmt::format("top:{}", LevelData::GetTopKeyByID(level.top[cell])));
    used.insert(fmt::format("down:{}", LevelData::GetDownKeyByID(level.down[cell])));
    used.insert(fmt::format("collect:{}", LevelData::GetCollectKeyByID(level.collect[cell])));
    if (LevelData::GetPortal(level.chuansong[cell])) used.insert("portal");
  }
  // Items that only the refill brings count as used by the level, which also matters for the
  // debuts in ChainFaults.
  for (const LevelObject& spawn : level.gemSpawnChance) used.insert(fmt::format("obj:{}", spawn.key));
}

}  // namespace

Faults ContentFaults(const LevelData& level) {
  Faults faults;
  CheckCovers(level, faults);
  CheckBoxes(level, faults);
  CheckPenguins(level, faults);
  CheckGoal(level, faults);
  // Walls keep the cells below them empty for a while, but nothing may stay empty for good.
  const Grid<bool> fed = FedCells(level);
  for (const Cell cell : level.floor.Cells()) {
    if (IsPlayable(level, cell) && !IsPermanent(ObjKey(level, cell)) && !fed[cell]) {
      faults.push_back(fmt::format("nothing can ever refill {}", Where(level, cell)));
    }
  }
  return faults;
}

Faults TuningFaults(const LevelData& level) {
  Faults faults;
  if (level.iMove < kFewestMoves || level.iMove > kMostMoves) faults.push_back(fmt::format("{} moves", level.iMove));
  // The three must be above zero and strictly rising: 1000, 1000, 3000 is a fault.
  if (level.levelMasteryScore1 <= 0 || level.levelMasteryScore1 >= level.levelMasteryScore2 ||
      level.levelMasteryScore2 >= level.levelMasteryScore3) {
    faults.push_back("the star scores must rise");
  }
  return faults;
}

// The first level with a board isn't listed, only those after it, so three alike give two entries.
// The pointers lead into the caller's levels and are good only as long as those are.
std::vector<const ChainLevel*> RepeatedBoards(std::span<const ChainLevel> levels) {
  std::set<std::string> boards;
  std::vector<const ChainLevel*> repeated;
  for (const ChainLevel& each : levels) {
    if (!boards.insert(BoardText(each.level)).second) repeated.push_back(&each);
  }
  return repeated;
}

Faults ChainFaults(std::span<const ChainLevel> levels) {
  Faults faults;
  std::map<std::string, std::string> boards;
  std::set<std::string> used, wanted;
  std::vector<std::set<std::string>> usedBy;
  for (const ChainLevel& each : levels) {
    // A failed emplace leaves the first name in place, so a third copy is also reported against
    // the first.
    const auto [found, added] = boards.emplace(BoardText(each.level), each.name);
    if (!added) faults.push_back(fmt::format("{} has the board of {}", each.name, found->second));
    // One set for each level, in the order of the levels; the debut check below finds it by the
    // same index.
    AddUsedKeys(each.level, usedBy.emplace_back());
    used.insert(usedBy.back().begin(), usedBy.back().end());
  }

  for (std::size_t index = 2; index < levels.size(); ++index) {
    const ChainLevel& last = levels[index];
    const ChainLevel &middle = levels[index - 1], &first = levels[index - 2];
    // Difficult levels come last in ReadChain's order, so testing both ends covers the middle as
    // well. Normal levels numbered up to kDifficultLevels are exempt. Four equal goals in a row
    // give two faults.
    if (last.difficult || first.difficult || last.number <= kDifficultLevels) continue;
    if (first.level.iLevelType == middle.level.iLevelType && middle.level.iLevelType == last.level.iLevelType) {
      faults.push_back(fmt::format("goal {} comes three times running up to {}", last.level.iLevelType, last.name));
    }
  }

  for (const Debut& debut : Debuts()) {
    // A key may name its layer after "#": "B#top" is looked for as "top:B" alone, while a bare "B"
    // is looked for in the four layers below.
    const std::size_t separator = debut.key.find('#');
    const std::string_view key = debut.key.substr(0, separator);
    std::vector<std::string> names;
    if (separator != std::string_view::npos) {
      names.push_back(fmt::format("{}:{}", debut.key.substr(separator + 1), key));
    } else {
      for (const char* layer : {"obj", "top", "down", "collect"}) names.push_back(fmt::format("{}:{}", layer, key));
    }
    for (std::size_t index = 0; index < levels.size(); ++index) {
      const ChainLevel& each = levels[index];
      // Stopping here relies on the order that ReadChain gives: normal levels by rising number,
      // then the difficult ones, which this check leaves alone.
      if (each.difficult || each.number >= debut.level) break;
      if (std::ranges::any_of(names, [&](const std::string& name) { return usedBy[index].contains(name); })) {
        faults.push_back(fmt::format("{} uses \"{}\" before level {} brings it in", each.name, key, debut.level));
        // Only the first level that comes too early is reported for each debut.
        break;
      }
    }
  }

  AddKeys<GameObjKey>(wanted, "obj");
  AddKeys<GameTopKey>(wanted, "top");
  AddKeys<GameDownKey>(wanted, "down");
  AddKeys<GameCollectKey>(wanted, "collect");
  AddKeys<GameFloorKey>(wanted, "floor");
  wanted.insert("portal");
  // Needs the whole chain: given a part of it, this reports keys that the other levels use.
  for (const std::string& key : wanted) {
    if (!used.contains(key)) faults.push_back(fmt::format("no level uses {}", key));
  }
  return faults;
}

Faults ChampionFaults(std::span<const int> championLevels, std::span<const int> tutorialLevels) {
  Faults faults;
  if (championLevels.size() != kChampionLevels)
    faults.push_back(fmt::format("{} champion stages", championLevels.size()));
  std::set<int> seen;
  // The tests are independent, so one entry can give several faults. A level that comes three
  // times is reported twice.
  for (const int level : championLevels) {
    if (level < 1 || level > kLastLevel) faults.push_back(fmt::format("champion level {} does not exist", level));
    if (!seen.insert(level).second) faults.push_back(fmt::format("champion level {} comes twice", level));
    if (std::ranges::count(tutorialLevels, level) > 0)
      faults.push_back(fmt::format("champion level {} teaches", level));
  }
  return faults;
}

}  // namespace mirvo

namespace mirvo {

// Binary, so that the bytes come through unchanged on every platform. A file that can't be opened
// throws LevelFileError, which ReadChain turns into a fault, while ReadChampionTable lets it go up
// to its caller.
std::string ReadResourceText(const std::string& resources, const std::string& name) {
  std::ifstream file(resources + "/" + name, std::ios::binary);
  if (!file) throw LevelFileError("there is no such file");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<ChainLevel> ReadChain(const std::string& resources, std::vector<std::string>& faults) {
  std::vector<ChainLevel> chain;
  const auto read = [&](int number, bool difficult) {
    const std::string name = fmt::format("Data/{}/lv{}.json", difficult ? "DifficultLevel" : "Level", number);
    try {
      // A file that fails adds no entry, so an index in the chain need not be the number less one;
      // use the stored number.
      chain.push_back({name, number, difficult, ParseLevelFile(ReadResourceText(resources, name))});
    } catch (const LevelFileError& error) {
      faults.push_back(fmt::format("{}: {}", name, error.what()));
    }
  };
  // ChainFaults depends on this order, normal levels first and each kind by rising number.
  for (int number = 1; number <= kLastLevel; ++number) read(number, false);
  for (int number = 1; number <= kDifficultLevels; ++number) read(number, true);
  return chain;
}

std::vector<int> ReadChampionTable(const std::string& resources) {
  std::istringstream table(ReadResourceText(resources, "Data/GameData/ChampionLevel.csv"));
  std::vector<int> levels;
  int line = 0;
  for (std::string row; std::getline(table, row);) {
    // The first two lines are skipped whatever they hold. The count rises for empty rows as well.
    if (++line <= 2 || row.empty()) continue;
    // Reads the second column: from "12,345,x" it takes 345, as stoi stops at the next comma.
    // Without a comma find gives npos, which plus 1 wraps to 0, and the row is read from its
    // start. A value that isn't a number throws.
    levels.push_back(std::stoi(row.substr(row.find(',') + 1)));
  }
  return levels;
}

std::vector<int> TutorialLevels(const std::string& resources) {
  std::vector<int> levels;
  for (int number = 1; number <= kLastLevel; ++number) {
    // A level teaches if a guide file with its number exists; the file isn't opened.
    if (std::filesystem::exists(fmt::format("{}/Data/Guide/Guid_{}.json", resources, number))) levels.push_back(number);
  }
  return levels;
}

}  // namespace mirvo
