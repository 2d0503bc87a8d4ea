/*
 * Runs the hub for a minute through a Driver and reports frame times, draw calls and files
 * written. The last figure comes from two snapshots of the data folder's write times, one from
 * each side of that minute.
 */
#include <filesystem>
#include <map>

#include "bench/bench.h"
#include "driver/driver.h"
#include "engine/application.h"
#include "framework/app/application_manager.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

auto WriteTimes() {
  std::map<std::filesystem::path, std::filesystem::file_time_type> times;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Application::ThisDevice().dataFolder)) {
    if (entry.is_regular_file()) times[entry.path()] = entry.last_write_time();
  }
  return times;
}

}  // namespace

MIRVO_BENCHMARK(hub, "The hub stands idle for a minute, with its side icons and a life on its way") {
  Driver driver({bench.device, ApplicationManager::LevelScene});
  UserData::Instance->SetUserLevel(55);
  UserData::Instance->DelUserLife(1);
  driver.drawsFrames = true;
  driver.RunSeconds(2);
  // Drops the figures of the first two seconds, so that the scene's loading doesn't count in the
  // minute's.
  driver.TakeStats();
  const auto before = WriteTimes();
  driver.RunSeconds(60);

  const FrameStats stats = driver.TakeStats();
  const auto isWritten = [&](const auto& file) {
    // New files count as well as changed ones; a deleted one doesn't, as the later snapshot lacks
    // it.
    return !before.contains(file.first) || before.at(file.first) != file.second;
  };
  bench.ReportFrames(stats.times, {.mean = 0.5, .p99 = 0.5});
  bench.Report("draw calls, at most", stats.maxDrawCalls, "");
  bench.Report("files written", static_cast<double>(std::ranges::count_if(WriteTimes(), isWritten)), "", AtMost(0));
}

}  // namespace mirvo
