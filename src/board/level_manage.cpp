/*
 * Loads a level and fits it to the player. LoadLevelData reads and checks the level file and the
 * presets into locals, and only then moves them into the singleton and sets the board's size.
 * EaseAfterLosses and ApplySutong come last, because they change the spawn list and moves that
 * were just stored.
 */
#include "board/level_manage.h"

#include <algorithm>
#include <array>

#include "board/design_file.h"
#include "board/game_manage.h"

namespace mirvo {
namespace {

constexpr std::array<std::string_view, kColorCount> kColorKeys{"A", "B", "C", "D", "E", "F"};

/// Lopsided weights make matches likelier. By the number of keys from 4 on, then by the losses from 1 on.
constexpr std::size_t kFewestEasedKeys = 4;
constexpr int kMostLossesEased = 3;
constexpr int kEasedWeights[][kMostLossesEased][kColorCount] = {
    {{120, 120, 80, 80}, {145, 145, 50, 50}, {155, 155, 55, 55}},
    {{150, 150, 150, 50, 50}, {130, 130, 130, 55, 55}, {160, 160, 100, 40, 40}},
    {{115, 115, 115, 80, 80, 80}, {150, 150, 150, 60, 60, 60}, {160, 160, 160, 40, 40, 40}},
};

// A strong player loses moves on a level of five keys, and gets a fifth colour with some moves on one of four.
constexpr int kFirstSutongLevel = 102;
constexpr int kSutongMovesTaken = 5;
constexpr int kSutongMovesGiven = 3;
constexpr int kSutongDefaultWeight = 10;

DesignFile Read(std::string_view folder, int level) { return DesignFile::Read(fmt::format("{}/lv{}", folder, level)); }

}  // namespace

void LevelManage::LoadLevelData(int level, int loseNum, bool isDifficultLevel) {
  Logger::Info("关卡 === lv{}", level);
  const DesignFile file = substitution_ ? DesignFile{"The substitute level", substitution_->levelFile}
                                        : Read(isDifficultLevel ? "DifficultLevel" : "Level", level);
  LevelData data = file.Parse(ParseLevelFile);
  const int rows = data.floor.Rows();
  const int cols = data.floor.Cols();
  Grid<std::string> presets = isDifficultLevel ? Grid<std::string>{} : LoadYuliu(level, rows, cols);

  // Replaces only the LevelData part, so a substitution stays in force for the next load. `data`
  // is spent after this, hence the copies of its size above.
  static_cast<LevelData&>(*this) = std::move(data);
  YuliuObj = std::move(presets);
  YuliuObjBool = {YuliuObj.Rows(), YuliuObj.Cols()};
  DataManage::SetSize(cols, rows);

  // Easing comes first, so a colour that ApplySutong adds takes its weight from the eased list.
  if (isDifficultLevel) EaseAfterLosses(loseNum);
  isSutong = false;
  if (Board().GetSutong() && GetSutong(level)) ApplySutong();
}

void LevelManage::Substitute(std::string levelFile, std::optional<std::string> presetFile) {
  substitution_ = {std::move(levelFile), std::move(presetFile)};
}

bool LevelManage::GetSutong(int level) {
  // From level 102 on, all but 126, 176 and those ending in 01 or 51: 150 has the variant, 151 and
  // 201 do not.
  return level >= kFirstSutongLevel && level != 126 && level != 176 && level % 100 != 1 && level % 100 != 51;
}

Grid<std::string> LevelManage::LoadYuliu(int iLev, int rows, int cols) const {
  const DesignFile file =
      substitution_ ? DesignFile{"The substitute presets", substitution_->presetFile} : Read("CandyList", iLev);
  // Without a preset text every cell is left to chance.
  if (!file.text) return {rows, cols, std::string(kRandomKey)};
  return file.Parse([&](std::string_view json) { return ParsePresetFile(json, rows, cols); });
}

void LevelManage::EaseAfterLosses(int loseNum) {
  const std::size_t keys = gemSpawnChance.size();
  if (loseNum < 1 || keys < kFewestEasedKeys || keys >= kFewestEasedKeys + std::size(kEasedWeights)) return;
  // Five keys after two losses give 130, 130, 130, 55, 55; a fourth loss and later ones use the
  // third set. Weights go by place in the spawn list, not by key.
  const auto& weights = kEasedWeights[keys - kFewestEasedKeys][std::min(loseNum, kMostLossesEased) - 1];
  for (std::size_t index = 0; index < keys; ++index) gemSpawnChance[index].value = weights[index];
}

void LevelManage::ApplySutong() {
  if (gemSpawnChance.size() == 5) {
    // A level that started without moves could be neither played nor lost.
    iMove = std::max(iMove - kSutongMovesTaken, 1);
    isSutong = true;
  } else if (gemSpawnChance.size() == 4) {
    std::vector<std::string_view> unused(kColorKeys.begin(), kColorKeys.end());
    int weight = kSutongDefaultWeight;
    for (const LevelObject& entry : gemSpawnChance) {
      // The new colour gets the weight of the last colour in the list; the default serves only
      // when no entry is a colour.
      if (std::erase(unused, entry.key) > 0) weight = entry.value;
    }
    // Four entries can use up at most four of the six colours, so one is left. With A, B, C and E
    // in the list, D is added.
    gemSpawnChance.push_back({std::string(unused.front()), weight});
    iMove += kSutongMovesGiven;
    isSutong = true;
  }
}

}  // namespace mirvo
