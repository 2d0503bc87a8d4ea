// Makes a drawn level fit its plan by having the bot play it in the real game: the moves come from the moves that the
// bot needed, and the star scores from the scores of its wins. A candidate whose win rate misses its band is drawn
// again, lighter or heavier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/level_file.h"
#include "driver/board_play.h"
#include "host/launch.h"
#include "levels/designs.h"
#include "levels/plan.h"

namespace mirvo {

struct GameResult {
  PlayOutcome outcome = PlayOutcome::stuck;
  int movesUsed = 0;
  /// With the win bonus.
  int score = 0;
  /// Playable cells without an item on the settled board of a lost game.
  int emptyCells = 0;
  std::vector<std::string> errors;

  bool Won() const { return outcome == PlayOutcome::won; }
};

/// A run of the game as the level tools start it: the shipped content, a fresh profile, that seed and a fixed clock.
Launch GameLaunch(std::uint64_t seed);

/// One game of a level file, in a run of the game of its own with a fresh profile: as `mirvo-drive --seed SEED` would
/// play it after `level N` and `play`, without boosters, a win streak or the strong player's variant.
GameResult PlayGame(const std::string& levelFile, const LevelPlan& plan, std::uint64_t seed);

/// The faults of a game that are the level's or the game's, not the bot's luck: a hang, an error, a cell that never
/// refilled.
std::vector<std::string> GameFaults(const GameResult& game);

struct TunedLevel {
  std::string file;
  /// The bot's share of wins on the tuning seeds.
  double winRate = 0;
  int moves = 0;
  /// Of the tries from the first, the one that drew it, from 1.
  int attempts = 0;
  bool inBand = false;
  std::string summary;
  /// What went wrong with candidates that were dropped for it, and not only for their win rate.
  std::vector<std::string> faults;
};

/// The seed that draws a level's candidate of that try, from 0.
std::uint64_t DrawSeed(const LevelPlan& plan, int attempt);
/// With moves enough to see how many a game needs.
std::string ExploringFile(LevelData level);

/// The tuning seeds are 1 to `seeds`. The candidates are those of tries `firstTry` on, each drawn as `DrawSeed` says.
TunedLevel Tune(const LevelPlan& plan, const Designs& designs, int seeds, int firstTry = 0);

/// Star scores from the scores of winning games, lowest first: nearly every win earns a star, a third of them three.
struct Stars {
  int one, two, three;
};
Stars StarsFrom(std::vector<int> winningScores);

}  // namespace mirvo
