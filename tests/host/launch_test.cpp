/*
 * Starts a program through RunProgram with made-up command lines and looks at the Launch that its
 * body receives. The body stores that launch in the fixture, so a test can tell a start that was
 * refused from one that ran. The last test stands apart and checks which links count as web or
 * mail links.
 */
#include "host/launch.h"

#include <filesystem>

#include "engine/core/files.h"
#include "host/installation.h"
#include "host/system.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using namespace ::testing;

class LaunchTest : public EngineTest {
 protected:
  // Answers the exit code of RunProgram. The command line borrows the characters of the options,
  // which outlive the call, and an argument without an option's name ends up in script.
  int Start(const std::vector<std::string>& options) {
    std::vector<const char*> commandLine{"tool"};
    for (const std::string& option : options) commandLine.push_back(option.c_str());
    return RunProgram({.name = "tool", .ownOptions = {{"script", "", &script}}}, commandLine, [this](Launch given) {
      launch = std::move(given);
      return 0;
    });
  }

  const std::string folder = device.dataFolder;
  std::string script;
  std::optional<Launch> launch;
};

TEST_F(LaunchTest, OptionsGoOverTheSettingsFileAndThatOverTheShippedOne) {
  Files::Replace(folder + "/own.toml", "platform = 'ios'\ncloud.url = 'sqlite:x'");
  ASSERT_EQ(Start({"--settings", folder + "/own.toml"}), 0);
  EXPECT_EQ(launch->device.platform, Platform::Ios);

  // The option editor beats ios from the file, while cloud.url, for which no option is given,
  // still comes from the file.
  ASSERT_EQ(Start({"--settings", folder + "/own.toml", "--platform", "editor", "--screen", "1080x2340", "--data",
                   folder + "/a/b", "--clock", "99", "--resources", folder, "walk.txt"}),
            0);
  EXPECT_EQ(launch->device.platform, Platform::Editor);
  EXPECT_EQ(std::get<std::string>(launch->device.settings->At("cloud.url")), "sqlite:x");
  EXPECT_EQ(launch->device.screen, glm::ivec2(1080, 2340));
  EXPECT_EQ(launch->device.simulatedClock, 99);
  // The given folder goes ahead of the shipped one, which stays in the list.
  EXPECT_THAT(launch->device.resourceFolders, ElementsAre(folder, Installation::Path("resources")));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/a/b"));
  EXPECT_EQ(script, "walk.txt");
}

TEST_F(LaunchTest, ABadOptionIsOneLineThatNamesItAndNothingRuns) {
  // Serves two cases below: a settings file that does not parse, and a plain file where the path
  // of the data folder needs a folder.
  Files::Replace(folder + "/file", "no toml");
  // The last word of each case must appear in the message, so put the culprit there when adding
  // one.
  const std::vector<std::string> cases[] = {
      {"--loud"},
      {"--platform", "toaster"},
      {"--screen", "720"},
      {"--screen", "0x1280"},
      {"--seed", "many"},
      {"--settings", folder + "/missing"},
      {"--settings", folder + "/file"},
      {"--resources", folder + "/missing"},
      {"--data", folder + "/file/data"},
  };
  for (const std::vector<std::string>& options : cases) {
    internal::CaptureStderr();
    EXPECT_NE(Start(options), 0);
    // The expression has to match the whole output, so a second line or a missing line end fails.
    EXPECT_THAT(internal::GetCapturedStderr(), AllOf(MatchesRegex("tool: [^\n]+\n"), HasSubstr(options.back())));
    EXPECT_FALSE(launch);
  }
}

TEST(SystemTest, OpensOnlyWebAndMailLinks) {
  // The scheme counts in capitals too, and shell characters further on in the address do not
  // matter.
  for (const char* url : {"https://example.com/a?b=$(c)", "HTTP://example.com", "mailto:cat@example.com"}) {
    EXPECT_TRUE(IsWebOrMailLink(url)) << url;
  }
  for (const char* url : {"file:///bin/sh", "/bin/sh", "--manual", "http"}) EXPECT_FALSE(IsWebOrMailLink(url)) << url;
}

}  // namespace
}  // namespace mirvo
