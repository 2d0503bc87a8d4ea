#include <malloc.h>

#include "bench/bench.h"
#include "driver/board_play.h"
#include "driver/screen.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {
namespace {

constexpr int kLevels = 200;
/// Where the readings are taken. By the middle the caches hold what they are to hold: the windows that the game keeps
/// once made, the templates, sprites and sounds, and the pools, which keep the most that any level has needed so far.
constexpr std::array kReadAfter{10, 100, 200};

int CountBelow(std::string_view root) {
  const Ref<Object> object = Object::Find(root);
  return object ? CountBelow(*object) : 0;
}

struct Reading {
  double pooled = 0, windows = 0, others = 0, tracked = 0, heap = 0, resident = 0;
};

/// On the hub, once it has settled. Freed memory goes back to the system first, so that what is resident is what is in
/// use, and not what an earlier benchmark of the same process left free.
Reading Read() {
  malloc_trim(0);
  const int pooled = CountBelow("ObjectPool"), windows = CountBelow("UIManager");
  return {.pooled = static_cast<double>(pooled),
          .windows = static_cast<double>(windows),
          .others = static_cast<double>(CountBelow(Object::Top()) - pooled - windows),
          .tracked = static_cast<double>(Tracked::LiveCount()),
          .heap = HeapMegabytes(),
          .resident = ProcessMemory().resident};
}

}  // namespace

MIRVO_BENCHMARK(levels, "The bot plays levels 1 to 200 in one run, back to the hub after each") {
  Driver driver({bench.device});
  const auto toHub = [&] {
    UIManager::CloseAllUI();
    GameEntry::ChangeScene(ApplicationManager::LevelScene);
    if (!driver.RunUntil(IsHubReady)) {
      throw std::runtime_error("The hub did not come");
    }
    driver.RunSeconds(1);
  };
  Bot bot;
  std::vector<Reading> readings;
  int won = 0;
  for (int level = 1; level <= kLevels; ++level) {
    EnterLevel(driver, level);
    if (!driver.RunUntil(IsBoardReady)) throw std::runtime_error(fmt::format("Level {} did not start", level));
    won += PlayLevel(driver, bot).outcome == PlayOutcome::won ? 1 : 0;
    driver.RunSeconds(2);
    toHub();
    driver.TakeStats();  // The driver's own record of frames would grow otherwise.
    if (std::ranges::count(kReadAfter, level) > 0) readings.push_back(Read());
  }

  bench.Report("levels won", won, "");
  const auto report = [&](std::string_view what, double Reading::*figure, std::string_view unit,
                          std::optional<double> most) {
    for (std::size_t at = 0; at < kReadAfter.size(); ++at) {
      bench.Report(fmt::format("{}, level {}", what, kReadAfter[at]), readings[at].*figure, unit);
    }
    const double grown = readings.back().*figure - readings[readings.size() - 2].*figure;
    bench.Report("  grown over the second 100", grown, unit, most ? std::optional(AtMost(*most)) : std::nullopt);
  };
  report("pooled objects", &Reading::pooled, "", std::nullopt);
  report("objects of kept windows", &Reading::windows, "", std::nullopt);
  report("other objects", &Reading::others, "", 0);
  report("live tracked things", &Reading::tracked, "", std::nullopt);
  report("heap", &Reading::heap, "MB", 0.5);
  report("resident", &Reading::resident, "MB", 2);
}

}  // namespace mirvo
