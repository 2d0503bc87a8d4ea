// What each generated level is to be, before it is drawn: its goal, how often the bot should win it, and the pieces
// it may use. New pieces come in one at a time over the first two hundred levels, each first on an easy level, and
// the goals take turns so that none comes three times running.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace mirvo {

enum class Goal { Honey = 1, Penguins, Cherries, Waffles, Bears, Strawberries, Fish, Toast };
inline constexpr int kGoalCount = 8;

inline constexpr int kFirstGeneratedLevel = 21;
inline constexpr int kLastLevel = 2000;
inline constexpr int kDifficultLevels = 20;

struct WinBand {
  double low = 0, high = 1;

  bool Contains(double rate) const { return rate >= low && rate <= high; }
};

struct LevelPlan {
  int number = 0;
  bool difficult = false;
  Goal goal = Goal::Bears;
  /// The share of games the bot should win.
  double winRate = 0.5;
  /// The piece key that this level brings in, if any, with "#" and its layer after it where other layers have it too:
  /// "K#floor".
  std::string_view debut;

  /// Whether the level may use a piece or floor key: those of earlier debuts, and all of them on difficult levels.
  bool Knows(std::string_view key) const;
  /// What the bot's win rate must stay within for the level's place in the chain.
  WinBand Band() const;
  /// The resource name, such as "Data/Level/lv21".
  std::string ResourceName() const;
};

/// The band that the bot's win rate must stay within, by place in the chain: also for the hand-made levels.
WinBand BandOf(int number, bool difficult);

/// Levels 21 to 2000, then difficult levels 1 to 20. The same on every call.
const std::vector<LevelPlan>& PlanChain();
const LevelPlan& PlanOf(int number, bool difficult);

/// What a strawberry box holds.
inline constexpr int kBerriesInABox = 8;

/// Pieces of the candy layer that stay where they are while they last.
bool IsFixedPiece(std::string_view key);

/// A buried penguin's cells, columns by rows; a level file marks its top left cell.
struct Footprint {
  std::string_view key;
  int cols, rows;
};
inline constexpr Footprint kPenguins[] = {{"I1", 1, 1},   {"I2_1", 1, 2}, {"I2_2", 2, 1}, {"I4", 2, 2},
                                          {"I6_1", 2, 3}, {"I6_2", 3, 2}, {"I9", 3, 3}};

struct Debut {
  int level;
  std::string_view key;
};
/// Every piece and floor key with the level that first uses it, in order.
std::span<const Debut> Debuts();

}  // namespace mirvo
