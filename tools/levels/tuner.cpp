#include "levels/tuner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/game_manage.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/feed.h"
#include "host/launch.h"
#include "level/game_scene.h"
#include "levels/composer.h"

namespace mirvo {
namespace {

/// 2024-03-07 09:00:00 UTC, as the journeys have it.
constexpr std::int64_t kClockAtStart = 1'709'802'000;
constexpr int kFewestMoves = 15, kMostMoves = 45;
/// Moves enough to see how many a game needs, when it needs no more than the most a level may have.
constexpr int kExploringMoves = kMostMoves + 3;
constexpr int kAttempts = 10;
/// The tuning keeps this far inside the band and this near the plan, since other seeds scatter around what it measures.
constexpr double kMargin = 0.08;
constexpr int kScoreStep = 100;
constexpr std::uint64_t kDrawSeed = 0x1e7e1'5eed;

int RoundDown(double score) { return std::max(kScoreStep, static_cast<int>(score) / kScoreStep * kScoreStep); }

std::string WithMoves(LevelData level, int moves) {
  level.iMove = moves;
  return LevelFileText(level);
}

struct Trial {
  std::vector<GameResult> games;
  std::vector<std::string> faults;

  int Wins() const {
    return static_cast<int>(std::ranges::count_if(games, [](const GameResult& game) { return game.Won(); }));
  }
};

Trial PlaySeeds(const std::string& file, const LevelPlan& plan, int seeds) {
  Trial trial;
  for (int seed = 1; seed <= seeds; ++seed) {
    GameResult game = PlayGame(file, plan, static_cast<std::uint64_t>(seed));
    for (const std::string& fault : GameFaults(game)) trial.faults.push_back(fmt::format("seed {}: {}", seed, fault));
    trial.games.push_back(std::move(game));
  }
  return trial;
}

/// Empty cells of a settled board with nothing above them, in their own column or the two beside it, that keeps items
/// from falling in: no piece that stays put, no cover and no closed floor. Such a cell should have been refilled.
int UnblockedEmptyCells() {
  const auto blocks = [](Cell cell) {
    const Ground ground = GroundAt(cell);
    const Ref<Candy> item = Board().GetCandy(cell);
    return IsClosed(ground) || (item && !item->IsCanDrop());
  };
  int count = 0;
  for (const Cell cell : AllCells()) {
    // A portal's exit waits for whatever holds up its entrance.
    if (GroundAt(cell) != Ground::Open || Board().GetCandy(cell)) continue;
    bool blocked = false;
    for (const Cell above : CellRange(cell + Cell{1, -1}, {DataManage::GribHeight() - 1, cell.col + 1})) {
      blocked |= Board().OutOfBounds(above) ? false : blocks(above);
    }
    count += !blocked;
  }
  return count;
}

}  // namespace

std::uint64_t DrawSeed(const LevelPlan& plan, int attempt) {
  return kDrawSeed ^ (static_cast<std::uint64_t>(plan.number) << 20) ^ (plan.difficult ? 1ULL << 40 : 0) ^
         static_cast<std::uint64_t>(attempt);
}

std::string ExploringFile(LevelData level) { return WithMoves(std::move(level), kExploringMoves); }

Launch GameLaunch(std::uint64_t seed) { return {WithShippedContent({.seed = seed, .simulatedClock = kClockAtStart})}; }

GameResult PlayGame(const std::string& levelFile, const LevelPlan& plan, std::uint64_t seed) {
  Driver driver(GameLaunch(seed));
  LevelManage::Instance->Substitute(levelFile);
  EnterLevel(driver, plan.number, plan.difficult);
  Bot bot(seed);
  GameResult result;
  try {
    const PlayResult play = PlayLevel(driver, bot);
    result.outcome = play.outcome;
    result.movesUsed = play.movesUsed;
    result.score = GameScene::Instance->toScore;
    // A lost board has settled; a won one may still be falling behind its window.
    if (play.outcome == PlayOutcome::lost) result.emptyCells = UnblockedEmptyCells();
  } catch (const std::exception& error) {
    result.errors.emplace_back(error.what());
  }
  for (const std::string& error : driver.Errors()) result.errors.push_back(error);
  return result;
}

std::vector<std::string> GameFaults(const GameResult& game) {
  std::vector<std::string> faults;
  if (game.outcome == PlayOutcome::stuck) faults.emplace_back("the board got stuck");
  if (game.emptyCells > 0) faults.push_back(fmt::format("{} cells stayed empty", game.emptyCells));
  for (const std::string& error : game.errors) faults.push_back(error);
  return faults;
}

Stars StarsFrom(std::vector<int> scores) {
  if (scores.empty()) return {kScoreStep, 2 * kScoreStep, 3 * kScoreStep};
  std::ranges::sort(scores);
  const auto at = [&](double share) {
    return scores[std::min(scores.size() - 1, static_cast<std::size_t>(share * static_cast<double>(scores.size())))];
  };
  Stars stars{RoundDown(0.8 * scores.front()), RoundDown(at(1.0 / 3)), RoundDown(at(2.0 / 3))};
  stars.two = std::max(stars.two, stars.one + kScoreStep);
  stars.three = std::max(stars.three, stars.two + kScoreStep);
  return stars;
}

TunedLevel Tune(const LevelPlan& plan, const Designs& designs, int seeds, int firstTry) {
  const WinBand band = plan.Band();
  const WinBand aim{std::max(band.low + kMargin, plan.winRate - kMargin),
                    std::min(band.high - kMargin, plan.winRate + kMargin)};
  TunedLevel best;
  double bestMiss = std::numeric_limits<double>::max();
  double load = plan.debut.empty() ? 1.0 : 0.7;
  const int wanted = std::max(1, static_cast<int>(std::lround(plan.winRate * seeds)));

  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Composition drawn = Compose(plan, designs, DrawSeed(plan, firstTry + attempt), load);
    const auto drop = [&](const std::string& why) {
      best.faults.push_back(fmt::format("try {} at load {:.3f}: {}", firstTry + attempt, load, why));
    };
    if (drawn.Failed()) continue;
    LevelData& level = drawn.level;

    // How many moves the games need, when they are won in time.
    const Trial exploring = PlaySeeds(ExploringFile(level), plan, seeds);
    if (!exploring.faults.empty()) {
      drop(exploring.faults.front());
      continue;
    }
    std::vector<int> needed;
    for (const GameResult& game : exploring.games) {
      needed.push_back(game.Won() ? game.movesUsed : std::numeric_limits<int>::max());
    }
    std::ranges::sort(needed);
    const int moves = needed[static_cast<std::size_t>(wanted - 1)];
    if (moves > kMostMoves) {
      load *= moves == std::numeric_limits<int>::max() ? 0.65 : 0.8;
      continue;
    }
    // A level that is over in fewer moves than any level has is drawn heavier, while there are tries to spare.
    if (moves < kFewestMoves && attempt < kAttempts / 2) {
      load *= 1.35;
      continue;
    }
    level.iMove = std::max(moves, kFewestMoves);

    const Trial trial = PlaySeeds(LevelFileText(level), plan, seeds);
    if (!trial.faults.empty()) {
      drop(trial.faults.front());
      continue;
    }
    const double rate = static_cast<double>(trial.Wins()) / seeds;
    std::vector<int> scores;
    for (const GameResult& game : trial.games) {
      if (game.Won()) scores.push_back(game.score);
    }
    const Stars stars = StarsFrom(scores);
    level.levelMasteryScore1 = stars.one;
    level.levelMasteryScore2 = stars.two;
    level.levelMasteryScore3 = stars.three;

    const double miss = aim.Contains(rate) ? 0 : std::min(std::abs(rate - aim.low), std::abs(rate - aim.high));
    if (miss < bestMiss) {
      bestMiss = miss;
      best.file = LevelFileText(level);
      best.winRate = rate;
      best.moves = level.iMove;
      best.summary = drawn.summary;
      best.inBand = band.Contains(rate);
      best.attempts = attempt + 1;
    }
    if (miss == 0) break;
    load *= rate > aim.high ? 1.3 : 0.8;
  }
  return best;
}

}  // namespace mirvo
