// The level being played: its file as loaded, eased for a player who keeps losing or made harder for one who keeps
// winning, and the preset candies that fall first into each column.
#pragma once

#include "board/level_file.h"
#include "framework/singleton.h"

namespace mirvo {

class LevelManage : public Singleton<LevelManage>, public LevelData {
 public:
  /// The preset candies, and which of them have been handed out. A difficult level has none.
  Grid<std::string> YuliuObj;
  Grid<bool> YuliuObjBool;
  /// The strong player's variant was applied.
  bool isSutong = false;

  /// Also sets the board's size. Throws a `LevelFileError` that names the file, and then has changed nothing.
  void LoadLevelData(int level, int loseNum, bool isDifficultLevel);

  /// For tools and tests: every level is read from these texts instead of its files, for the rest of the run.
  void Substitute(std::string levelFile, std::optional<std::string> presetFile = std::nullopt);

  /// Whether a level of the main chain is marked as hard. None is.
  bool GetDifficult(int /*level*/) const { return false; }
  /// Whether the level has a variant for strong players.
  static bool GetSutong(int level);
  bool GetIsSutong() const { return isSutong; }

 private:
  struct Substitution {
    std::string levelFile;
    std::optional<std::string> presetFile;
  };

  Grid<std::string> LoadYuliu(int iLev, int rows, int cols) const;
  void EaseAfterLosses(int loseNum);
  void ApplySutong();

  std::optional<Substitution> substitution_;
};

}  // namespace mirvo
