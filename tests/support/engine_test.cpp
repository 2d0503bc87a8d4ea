/*
 * Gives a test its own temporary folder, a device that points into it and an engine, and removes
 * the folder afterwards. The log hook is in place before the first engine and outlasts the last,
 * and the destructor fails the test on errors not taken. `Restart` builds an engine from `device`
 * as it then stands.
 */
#include "support/engine_test.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/core/files.h"

#include "host/installation.h"
#include "host/launch.h"
#include "host/renderer.h"

namespace mirvo {
namespace fs = std::filesystem;

EngineTest::EngineTest()
    : folder_(fs::temp_directory_path() / "mirvo-test-XXXXXX"),
      hook_(LogHook::Hears::AllFaults, [this](const LogMessage& message) { errors_.push_back(message.text); }) {
  // `mkdtemp` replaces the six X's in place, so the paths below can be built from `folder_` only
  // after this.
  if (!mkdtemp(folder_.data())) throw std::runtime_error("Can't make " + folder_);
  Files::SetFlushing(false);
  setenv("TZ", "UTC", /*overwrite=*/1);
  tzset();
  device.dataFolder = folder_ + "/data";
  device.resourceFolders = {folder_ + "/resources", Installation::Path("tests/resources")};
  device = WithShippedContent(device);
  // A copy shared by `device` and `settings_`: `OverrideSetting` leaves the shipped values alone,
  // and the next engine gets the change too.
  device.settings = settings_ = std::make_shared<SettingValues>(*device.settings);
  device.simulatedClock = kClockAtStart;
  device.bakedFolder += "/tests";
  device.seed = 1;
  fs::create_directory(device.dataFolder);
  Restart();
}

EngineTest::~EngineTest() {
  // Shut down first, so that errors logged while the engine ends are still checked.
  engine.reset();
  EXPECT_THAT(errors_, ::testing::IsEmpty()) << "Unexpected errors in the log";
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void EngineTest::Restart() {
  engine.reset();
  engine = std::make_unique<Engine>(device);
}

void EngineTest::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) engine->Step(kFrame);
}

void EngineTest::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

void EngineTest::WriteResource(const std::string& file, const std::string& text) const {
  const fs::path path = fs::path(device.resourceFolders.front()) / file;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void EngineTest::OverrideSetting(std::string_view key, SettingValues::Value value) {
  settings_->Override(key, std::move(value));
}

void EngineTest::SaveScreenshot(const std::string& file) {
  DrawList list;
  engine->Step(kFrame, &list);
  mirvo::SaveScreenshot(list, Application::ThisDevice().screen, file);
}

std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(errors_, {}); }

}  // namespace mirvo
