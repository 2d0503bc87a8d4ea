// The fixture of every test that needs an engine: a fresh run with an empty data folder, a fixed clock and seed, and
// frames of 1/60 s. A test fails on any error in the log that it did not take with `TakeErrors`.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/logger.h"
#include "engine/core/settings.h"
#include "engine/engine.h"

namespace mirvo {

class EngineTest : public ::testing::Test {
 public:
  ~EngineTest() override;

 protected:
  static constexpr double kFrame = 1.0 / 60;
  /// 2024-03-07 09:00:00 UTC; the tests' local zone is UTC too.
  static constexpr std::int64_t kClockAtStart = 1'709'802'000;

  EngineTest();

  /// Ends the run and begins another on the same folders, with whatever the test changed in `device`.
  void Restart();

  void RunFrames(int count);
  void RunSeconds(double seconds);

  /// Adds a resource file, such as "UI/Thing.xml", that is found before the game's own.
  void WriteResource(const std::string& file, const std::string& text) const;

  /// Changes a shipped setting, at once and for the runs after a `Restart`.
  void OverrideSetting(std::string_view key, SettingValues::Value value);

  /// Runs one frame and saves it as a PNG file, to be looked at.
  void SaveScreenshot(const std::string& file);

  /// The errors and exceptions logged since the last call.
  std::vector<std::string> TakeErrors();

  Device device;
  std::unique_ptr<Engine> engine;

 private:
  std::string folder_;
  std::shared_ptr<SettingValues> settings_;
  std::vector<std::string> errors_;
  LogHook hook_;
};

}  // namespace mirvo
