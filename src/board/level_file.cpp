/*
 * Turns the JSON text of a level into a LevelData, or throws a LevelFileError at the first thing
 * that does not fit. ParseLevelFile reads the objective, the scores and the spawn list, then the
 * board's layers, and last what depends on those: the collect line, bounded by the number of rows,
 * and the portals, checked against the floor. The helpers return a checked value or leave through
 * Fail, so their callers need no error paths. Cell texts are stored whole, and LevelData's
 * functions split them whenever a part is wanted.
 */
#include "board/level_file.h"

#include <fmt/core.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "board/data_manage.h"
#include "config/board_tables.h"

namespace mirvo {
namespace {

/// The order of the spawn list and of the goal pairs has a meaning.
using Json = nlohmann::ordered_json;
using CellCheck = bool (*)(std::string_view text);

constexpr int kGoalTypeCount = 8;
/// From this goal type on, the file gives the goal's piece and count; the others count what lies on the board.
constexpr int kFirstCountedGoalType = 4;
constexpr int kQuarterCount = 4;
/// Keeps every sum of moves, counts or weights far from overflow.
constexpr int kMaxAmount = 1'000'000;

// Never returns, which is why Parse can end in a call to it and Member can go on as if the name
// were there.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw LevelFileError(fmt::format(format, std::forward<Args>(args)...));
}

// Turns the JSON library's own exceptions into LevelFileError, so that callers have one type to
// catch.
Json Parse(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    Fail("not JSON: {}", error.what());
  }
}

const Json& Member(const Json& parent, const char* name) {
  // This must come before the lookup, since `[]` on a constant object is undefined for a name that
  // is absent. A parent that is no object also ends up here.
  if (!parent.contains(name)) Fail("\"{}\" is missing", name);
  return parent[name];
}

int ToInt(const Json& value, std::string_view name, int min, int max) {
  // The range is tested as a double because get<int> would cut a number that is too large:
  // 4294967297 would turn into 1 and pass. A number written as 3.0 is refused too, since it is not
  // stored as an integer.
  if (!value.is_number_integer() || value.get<double>() < min || value.get<double>() > max) {
    Fail("\"{}\" must be a whole number from {} to {}", name, min, max);
  }
  return value.get<int>();
}

int IntMember(const Json& parent, const char* name, int min, int max = std::numeric_limits<int>::max()) {
  return ToInt(Member(parent, name), name, min, max);
}

std::vector<LevelObject> ReadPairs(const Json& pairs, std::string_view name) {
  if (!pairs.is_object()) Fail("\"{}\" must map keys to numbers", name);
  std::vector<LevelObject> list;
  // A bad number is reported under its own key, not under the name of the list. An empty object
  // gives an empty list, which the caller must judge.
  for (const auto& [key, value] : pairs.items()) list.push_back({key, ToInt(value, key, 0, kMaxAmount)});
  return list;
}

template <class Key>
bool IsKey(std::string_view key) {
  return ParseEnum<Key>(key).has_value();
}

bool IsKeyOrRandom(std::string_view key) { return key == kRandomKey || IsKey<GameObjKey>(key); }

bool IsFloorCell(std::string_view text) { return IsKey<GameFloorKey>(LevelData::GetFloorKeyByID(text)); }

bool IsHole(std::string_view floorCell) {
  // A text that is no floor key gives an empty optional, which equals neither key and so is not a
  // hole.
  const std::optional<GameFloorKey> key = ParseEnum<GameFloorKey>(LevelData::GetFloorKeyByID(floorCell));
  return key == GameFloorKey::E || key == GameFloorKey::N;
}

// Needs all three parts: "A#1#0" passes, "A#5#0" fails because a quarter is 1 to 4, and "A#1"
// fails for want of the third. An index that is no number becomes 0 and fails as well. The third
// part is only tested for being there.
bool IsObjCell(std::string_view text) {
  const std::string_view index = LevelData::GetObjIndexByID(text);
  const int quarter = index == kRandomKey ? 1 : ParseNumber<int>(index).value_or(0);
  return IsKeyOrRandom(LevelData::GetObjKeyByID(text)) && quarter >= 1 && quarter <= kQuarterCount &&
         !LevelData::GetObjSkillByID(text).empty();
}

/// For the layers in which only the key counts.
template <class Key, std::string_view (*KeyOf)(std::string_view)>
bool IsPieceCell(std::string_view text) {
  return KeyOf(text) == kNoPieceKey || IsKey<Key>(KeyOf(text));
}

// Only a text that starts with the part "A" or "B" claims to be a portal, and it then needs a
// number: "A#3" passes, "A" does not. Other texts mean no portal and pass.
bool IsPortalCell(std::string_view text) {
  const std::string_view end = text.substr(0, text.find('#'));
  return (end != "A" && end != "B") || LevelData::GetPortal(text).has_value();
}

/// Counts as someone who reads the file does: from 1, and from the top.
[[noreturn]] void FailAt(const Grid<std::string>& grid, std::string_view name, Cell cell, std::string_view fault) {
  // On a board of 9 rows, grid row 8 is reported as row 1, and grid column 0 as column 1.
  Fail(R"("{}" row {} column {}: "{}" {})", name, grid.Rows() - cell.row, cell.col + 1, grid[cell], fault);
}

Grid<std::string> ReadGrid(const Json& parent, const char* name, int rows, int cols) {
  // More rows or columns than the board needs are allowed, and are not read.
  const auto hasSize = [](const Json& list, int size) { return list.is_array() && std::ssize(list) >= size; };
  const Json& lines = Member(parent, name);
  if (!hasSize(lines, rows)) Fail("\"{}\" must have {} rows", name, rows);

  Grid<std::string> grid(rows, cols);
  for (const Cell cell : grid.Cells()) {
    const Json& line = lines[static_cast<std::size_t>(rows - 1 - cell.row)];
    const auto col = static_cast<std::size_t>(cell.col);
    // The size is tested before the element, because indexing a constant list past its end is
    // undefined.
    if (!hasSize(line, cols) || !line[col].is_string()) {
      Fail("\"{}\" row {} must have {} texts", name, rows - cell.row, cols);
    }
    grid[cell] = line[col].get<std::string>();
  }
  return grid;
}

// The pointer to member lets one loop fill and check whichever grid of LevelData the entry names.
struct Layer {
  const char* name;
  Grid<std::string> LevelData::*grid;
  CellCheck isValid;
};

/// The floor comes first, since it says where the holes are.
constexpr Layer kLayers[] = {
    {"floor", &LevelData::floor, IsFloorCell},
    {"top", &LevelData::top, IsPieceCell<GameTopKey, LevelData::GetTopKeyByID>},
    {"obj", &LevelData::obj, IsObjCell},
    {"down", &LevelData::down, IsPieceCell<GameDownKey, LevelData::GetDownKeyByID>},
    {"chuansong", &LevelData::chuansong, IsPortalCell},
    {"collect", &LevelData::collect, IsPieceCell<GameCollectKey, LevelData::GetCollectKeyByID>},
};

void ReadLayers(const Json& board, LevelData& level) {
  const Json& size = Member(board, "visibleSize");
  const int cols = IntMember(size, "width", 1, DataManage::kMaxSide);
  const int rows = IntMember(size, "height", 1, DataManage::kMaxSide);
  for (const Layer& layer : kLayers) {
    const Grid<std::string>& grid = level.*layer.grid = ReadGrid(board, layer.name, rows, cols);
    for (const Cell cell : grid.Cells()) {
      // Under a hole the object layer may hold any text, but it still has to be a text, since
      // ReadGrid has already insisted on that.
      const bool isNeverRead = layer.grid == &LevelData::obj && IsHole(level.floor[cell]);
      if (!isNeverRead && !layer.isValid(grid[cell])) FailAt(grid, layer.name, cell, "is unknown");
    }
  }
}

// Gathers the ends by portal number, then wants exactly two of different kinds for each. "A#1"
// with "B#1" passes; a lone "A#1", two of them, or a third end fails.
void CheckPortals(const LevelData& level) {
  std::map<int, std::vector<bool>> endsByNumber;
  for (const Cell cell : level.chuansong.Cells()) {
    const std::optional<PortalEnd> end = LevelData::GetPortal(level.chuansong[cell]);
    if (!end) continue;
    if (IsHole(level.floor[cell])) FailAt(level.chuansong, "chuansong", cell, "lies on a hole");
    endsByNumber[end->number].push_back(end->isEntrance);
  }
  for (const auto& [number, ends] : endsByNumber) {
    if (ends.size() != 2 || ends[0] == ends[1]) Fail(R"(portal {} must have one "A" and one "B" cell)", number);
  }
}

void ReadObjective(const Json& objective, LevelData& level) {
  level.iMove = IntMember(objective, "imove", 1, kMaxAmount);
  level.iLevelType = IntMember(objective, "levelTpye", 1, kGoalTypeCount);
  const Json& goals = Member(objective, "target");
  if (!goals.is_array()) Fail("\"target\" must be a list");
  for (const Json& pairs : goals) {
    // Each pair overwrites the one before, so the last pair of the last list is the goal: [{"A":
    // 10}, {"B": 20}] leaves "B" with 20.
    for (const LevelObject& pair : ReadPairs(pairs, "target")) level.target = pair;
  }
  // For types 1 to 3 a target that was read stays in the level, but its key and count are not
  // checked.
  if (level.iLevelType < kFirstCountedGoalType) return;
  if (!IsKey<GameObjKey>(level.target.key)) Fail(R"("target": "{}" is unknown)", level.target.key);
  if (level.target.value == 0) Fail("\"target\" must ask for at least one piece");
}

std::vector<LevelObject> ReadSpawnList(const Json& file) {
  std::vector<LevelObject> list = ReadPairs(Member(file, "gemSpawnChance"), "gemSpawnChance");
  if (list.empty()) Fail("\"gemSpawnChance\" is empty");
  for (const LevelObject& entry : list) {
    if (!IsKey<GameObjKey>(entry.key)) Fail(R"("gemSpawnChance": "{}" is unknown)", entry.key);
  }
  return list;
}

}  // namespace

// Cuts one part off the front per step. For "A#1#0" and index 2 it drops "A#", then "1#", and
// returns "0". The result is a view, so it must not outlive the text.
std::string_view LevelData::Part(std::string_view text, int index) {
  for (; index > 0; --index) {
    const std::size_t separator = text.find('#');
    if (separator == std::string_view::npos) return {};
    text.remove_prefix(separator + 1);
  }
  return text.substr(0, text.find('#'));
}

std::optional<PortalEnd> LevelData::GetPortal(std::string_view text) {
  const std::string_view end = Part(text, 0);
  if (end != "A" && end != "B") return std::nullopt;
  const std::optional<int> number = ParseNumber<int>(Part(text, 1));
  // No portal and a portal without a number give the same answer here; IsPortalCell tells them
  // apart while the file is read.
  if (!number) return std::nullopt;
  return PortalEnd{end == "B", *number};
}

LevelData ParseLevelFile(std::string_view json) {
  const Json file = Parse(json);
  LevelData level;
  ReadObjective(Member(file, "Objective"), level);
  level.levelMasteryScore1 = IntMember(file, "levelMasteryScore1", 0);
  level.levelMasteryScore2 = IntMember(file, "levelMasteryScore2", 0);
  level.levelMasteryScore3 = IntMember(file, "levelMasteryScore3", 0);
  level.gemSpawnChance = ReadSpawnList(file);
  ReadLayers(Member(file, "board"), level);
  level.iDownCollectIndex = IntMember(file, "iDownCollectIndex", 0, level.floor.Rows());
  CheckPortals(level);
  return level;
}

// The size comes from the caller's board, so the presets must cover at least that many rows and
// columns.
Grid<std::string> ParsePresetFile(std::string_view json, int rows, int cols) {
  Grid<std::string> presets = ReadGrid(Parse(json), "candy", rows, cols);
  for (const Cell cell : presets.Cells()) {
    if (!IsKeyOrRandom(presets[cell])) FailAt(presets, "candy", cell, "is unknown");
  }
  return presets;
}

}  // namespace mirvo
