/*
 * Reads a level's tutorial from JSON into a list of steps. ParseGuideFile takes the number of
 * steps and has InitGuide fill each one; the cell queries then work on the marks stored there.
 * Errors of the JSON library are turned into LevelFileError, so a caller has one type to handle.
 */
#include "level/guide_data.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "board/data_manage.h"
#include "board/level_file.h"

namespace mirvo {
namespace {

using Json = nlohmann::json;
using enum GuideType;

// Any mark but "0" highlights its cell, so a movable cell is also a marked one.
constexpr std::string_view kUnmarked = "0", kMovable = "2";

/// A number and a text of its digits mean the same.
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

int IntOf(const Json& parent, const char* name) {
  const std::optional<int> number = ParseNumber<int>(TextOf(parent.at(name)));
  if (!number) throw LevelFileError(fmt::format("\"{}\" must be a whole number", name));
  return *number;
}

std::vector<Cell> CellsWhere(const Grid<std::string>& marks, const auto& test) {
  std::vector<Cell> cells;
  for (const Cell cell : marks.Cells()) {
    if (test(marks[cell])) cells.push_back(cell);
  }
  return cells;
}

}  // namespace

void GuideData::InitGuide(int step, const Json& dGuideJsonData) {
  const Json& json = dGuideJsonData.at("GuideList").at(fmt::format("Step{}", step));
  guideType = static_cast<GuideType>(IntOf(json, "GuideType"));
  // Nothing could end a step of another type, and the player would be locked in.
  if (guideType < Swap || guideType > LookAtCells) throw LevelFileError("\"GuideType\" must be from 1 to 7");
  showPanel = IntOf(json, "ShowPanel") == 1;
  panelText = TextOf(json.at("PanelText"));
  panelPos = {IntOf(json, "PanelPosX"), IntOf(json, "PanelPosY")};
  // These steps keep candyObj empty, and their GuideCandy is not read, so it may be absent.
  if (guideType == LookAtGoal || Booster()) return;

  candyObj = {DataManage::GribHeight(), DataManage::GribWidth()};
  for (const Cell cell : candyObj.Cells()) {
    const Json& line = json.at("GuideCandy").at(static_cast<std::size_t>(candyObj.Rows() - 1 - cell.row));
    candyObj[cell] = TextOf(line.at(static_cast<std::size_t>(cell.col)));
  }
}

std::vector<Cell> GuideData::MarkedCells() const {
  return CellsWhere(candyObj, [](std::string_view mark) { return mark != kUnmarked; });
}

std::vector<Cell> GuideData::MovableCells() const {
  return CellsWhere(candyObj, [](std::string_view mark) { return mark == kMovable; });
}

std::optional<int> GuideData::Booster() const {
  switch (guideType) {
    case PickProp4: return 4;
    case PickProp5: return 5;
    case PickProp6: return 6;
    default: return std::nullopt;
  }
}

std::vector<GuideData> ParseGuideFile(std::string_view json) {
  try {
    const Json file = Json::parse(json);
    const int count = IntOf(file, "GuideCount");
    std::vector<GuideData> steps;
    // Steps are numbered from 1, and a count of 0 or less gives an empty list. A faulty step
    // throws away the whole list, so no partial tutorial is returned.
    for (int step = 1; step <= count; ++step) steps.emplace_back().InitGuide(step, file);
    return steps;
  } catch (const Json::exception& error) {
    throw LevelFileError(error.what());
  }
}

}  // namespace mirvo
