// The fixture of tests that play a scene as a player would. A test sets up `device` and its resources, calls `Start`,
// and then uses `driver` or lines of script.
#pragma once

#include <optional>

#include "driver/script.h"
#include "support/engine_test.h"

namespace mirvo {

class DriverTest : public EngineTest {
 protected:
  DriverTest() { engine.reset(); }

  void Start(std::string scene = Launch{}.firstScene) { driver.emplace(Launch{device, std::move(scene)}); }

  /// Runs a command that must succeed.
  Answer Do(std::string_view line) {
    Answer answer = Execute(*driver, line);
    EXPECT_EQ(answer.value("error", ""), "") << line;
    return answer;
  }

  std::optional<Driver> driver;
};

}  // namespace mirvo
