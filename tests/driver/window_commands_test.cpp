/*
 * Starts the game with one extra window template and drives it by text commands, checking how
 * windows are listed, opened and closed. The template is written before Start, so the running game
 * finds it like its own. ErrorOf reads the refusal from a command's answer, and gives an empty
 * text if the answer has none.
 */
#include "support/driver_test.h"

namespace mirvo {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class WindowCommandsTest : public DriverTest {
 protected:
  WindowCommandsTest() {
    // A window that no code names: it is found by where its template lies.
    WriteResource("UI/ProbeWindow/ProbeWindow.xml", R"(<Include template="UI/Common/Window" script="UIMaskWindow"/>)");
    Start("Empty");
  }

  std::string ErrorOf(std::string_view line) { return Execute(*driver, line).value("error", ""); }
};

TEST_F(WindowCommandsTest, ListsEveryWindowTemplateAndNoOtherTemplate) {
  const Answer names = Do("window-names")["names"];
  for (const char* name : {"ProbeWindow", "SettingWindow", "WinWindow", "MainWindow"}) {
    EXPECT_THAT(names, Contains(name));
  }
  for (const char* name : {"Common", "Shop", "Level", "UIManager", "Styles"}) EXPECT_THAT(names, Not(Contains(name)));
}

TEST_F(WindowCommandsTest, OpensAndClosesAWindowByName) {
  // The second open shows that a closed window can come back, and it leaves ProbeWindow open,
  // which the first failure below needs.
  for (const char* line : {"open ProbeWindow", "expect window ProbeWindow", "close ProbeWindow",
                           "expect no-window ProbeWindow", "open ProbeWindow", "expect window ProbeWindow"}) {
    Do(line);
  }
  const std::pair<const char*, const char*> failures[] = {
      {"open ProbeWindow", "on top already"}, {"open Common", "no window Common"},
      {"open ../Scenes/Empty", "no window"},  {"close SettingWindow", "SettingWindow is not open"},
      {"open", "usage: open WINDOW"},
  };
  for (const auto& [line, error] : failures) EXPECT_THAT(ErrorOf(line), HasSubstr(error)) << line;
  // The refusals above went back in the answers, so none of them may count as an error of the
  // game.
  Do("expect no-errors");
}

}  // namespace
}  // namespace mirvo
