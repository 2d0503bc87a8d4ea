/*
 * Checks settings read from a shipped file with a second file laid over it. The shipped file fixes
 * which keys exist and of what type they are, and the own file may only change their values. A
 * fault in it must name the file and the line.
 */
#include "engine/core/settings.h"

#include "engine/core/files.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::StartsWith;
using ::testing::ThrowsMessage;

class SettingsTest : public EngineTest {
 protected:
  // Both files are written anew each time, so one case leaves nothing to the next.
  void Load(std::string_view overrides) {
    const std::string shipped = device.dataFolder + "/shipped.toml";
    Files::Replace(shipped, "name = 'plain'\n[ads]\ncount = 3\ndelay = 0.5\non = true\n");
    Files::Replace(ownFile, overrides);
    auto settings = std::make_shared<SettingValues>(SettingValues::Load(shipped));
    settings->OverrideFromFile(ownFile);
    device.settings = settings;
    Restart();
  }

  const std::string ownFile = device.dataFolder + "/own.toml";
};

TEST_F(SettingsTest, AnOwnFileChangesOnlyItsKeys) {
  Load("ads.delay = 2\nads.on = false");
  EXPECT_EQ(Settings::Text("name"), "plain");
  EXPECT_EQ(Settings::Int("ads.count"), 3);
  // A whole number will do for a fractional setting, but 1.0 won't do for a whole one, as the
  // faults below show.
  EXPECT_EQ(Settings::Float("ads.delay"), 2);
  EXPECT_FALSE(Settings::Bool("ads.on"));
  EXPECT_ANY_THROW(Settings::Text("ads.count"));
  EXPECT_ANY_THROW(Settings::Text("ads.name"));
}

TEST_F(SettingsTest, AFaultNamesItsFileAndLine) {
  // Unknown keys are refused, so a misspelt one can't pass unnoticed. 3000000000 is beyond a
  // 32-bit int, whose greatest value is 2147483647. For the unclosed text only the position is
  // compared.
  const std::pair<const char*, const char*> cases[] = {
      {"[ads]\ncuont = 1", ":2: there is no setting \"ads.cuont\""},
      {"ads = 1", ":1: there is no setting \"ads\""},
      {"\n\nname = 4", ":3: \"name\" must be a text"},
      {"ads.count = 1.0", ":1: \"ads.count\" must be a whole number"},
      {"ads.count = 3000000000", ":1: \"ads.count\" can't"},
      {"name = ['a']", ":1: \"name\" can't"},
      {"ads.on = true\nname = 'open", ":2: "},
  };
  for (const auto& fault : cases) {
    EXPECT_THAT([&] { Load(fault.first); }, ThrowsMessage<std::runtime_error>(StartsWith(ownFile + fault.second)));
  }
}

TEST_F(SettingsTest, ATestsOverrideHoldsAtOnceAndAfterARestart) {
  OverrideSetting("gift_codes.url", "http://127.0.0.1:1");
  EXPECT_EQ(Settings::Text("gift_codes.url"), "http://127.0.0.1:1");
  Restart();
  EXPECT_EQ(Settings::Text("gift_codes.url"), "http://127.0.0.1:1");
}

}  // namespace
}  // namespace mirvo
