/*
 * Has a bot play one generated level twice, and measures frame times and draw calls in the first
 * pass and speed in the second. Both passes enter the level afresh and must end with the moves
 * used up, so that they cover a whole game.
 */
#include <ctime>
#include <nlohmann/json.hpp>

#include "bench/bench.h"
#include "board/level_manage.h"
#include "driver/board_play.h"
#include "engine/core/time.h"

namespace mirvo {
namespace {

/// A full board of four colours, where nearly every move cascades, and a goal that is never met.
std::string CascadeLevel() {
  using Json = nlohmann::ordered_json;
  constexpr int kSide = 9;
  // Nine rows of nine cells, all with the same text.
  const auto layer = [](const char* text) { return std::vector(kSide, std::vector<std::string>(kSide, text)); };
  Json file = Json::parse(R"({
    "Objective": {"imove": 150, "levelTpye": 8, "target": [{"MB": 1}]}, "iDownCollectIndex": 0,
    "levelMasteryScore1": 10000, "levelMasteryScore2": 50000, "levelMasteryScore3": 100000,
    "gemSpawnChance": {"A": 1, "B": 1, "C": 1, "D": 1}})");
  Json& board = file["board"];
  board["visibleSize"] = {{"width", kSide}, {"height", kSide}};
  board["floor"] = layer("X#0#0");
  board["obj"] = layer("@#@#0");
  for (const char* empty : {"top", "down", "chuansong", "collect"}) board[empty] = layer("N");
  return file.dump();
}

}  // namespace

MIRVO_BENCHMARK(board, "The bot makes 150 moves on 9 by 9 cells of four colours: drawn, then not drawn") {
  Driver driver({bench.device});
  LevelManage::Instance->Substitute(CascadeLevel());
  Bot bot;
  for (const bool draws : {true, false}) {
    driver.drawsFrames = draws;
    EnterLevel(driver, 1000);
    if (!driver.RunUntil(IsBoardReady)) throw std::runtime_error("The board did not start");
    // The result is dropped, so that the frames spent on entering the level stay out of the
    // figures.
    driver.TakeStats();
    const double gameStart = Time::Now();
    // This counts processor time, while `gameStart` is on the game's clock. 300 game seconds
    // played in 1.5 processor seconds are a speed of 200, which just meets the target below.
    const std::clock_t start = std::clock();
    const PlayResult result = PlayLevel(driver, bot);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // The goal can't be met, so losing is the expected end; another outcome would mean a different
    // amount of play.
    if (result.outcome != PlayOutcome::lost) throw std::runtime_error("The bot did not use up its moves");

    const FrameStats stats = driver.TakeStats();
    if (draws) {
      bench.ReportFrames(stats.times, {.p99 = 1});
      bench.Report("draw calls, at most", stats.maxDrawCalls, "", AtMost(30));
    } else {
      bench.Report("speed without drawing", (Time::Now() - gameStart) / seconds, "x", AtLeast(200));
    }
  }
}

}  // namespace mirvo
