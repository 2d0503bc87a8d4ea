/*
 * Types a number into the CDKWindow, taps the button of a command and checks what became of the
 * profile. Run does this for one command and leaves the game ready for the next, so a test can try
 * several in a row. The last two tests drive the window directly, for buttons that take no number.
 */
#include "engine/assets/template.h"
#include "framework/app/transition_manager.h"
#include "framework/records/record_manager.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

class CDKWindowTest : public LoneWindowTest {
 protected:
  /// Answers whether the command reloaded the game.
  bool Run(std::string_view command, std::string_view number) {
    // Spawned just when there is none, so that repeated calls do not pile them up.
    if (!Object::FindComponent<TransitionManager>()) Spawn("UI/Transition");
    Open("CDKWindow");
    Do("tap inputField");
    driver->Type(number);
    driver->Tap(fmt::format("OnClickButton:{}", command));
    // A reload shows in that all windows close within 3 seconds. A command that does not reload
    // leaves the window open, and it is closed by hand below.
    const bool reloaded = driver->RunUntil([] { return OpenWindows().empty(); }, 3);
    if (reloaded) {
      driver->Restart();
    } else {
      Do("tap OnClickClose");
    }
    return reloaded;
  }
};

TEST_F(CDKWindowTest, NumberCommandsChangeTheProfileAndReload) {
  struct Case {
    std::string_view command;
    // A pointer to the getter lets one loop check values that are read by different methods.
    int (UserData::*read)() const;
    int gain;
  };
  // Level gains 2 for the number 3 because the profile keeps the level before the one to play:
  // from 0, playing level 3 means storing 2. The other commands add the number itself.
  for (const auto& [command, read, gain] : {Case{"Level", &UserData::GetUserLevel, 2},
                                            {"Gold", &UserData::GetUserGold, 3},
                                            {"StarNum", &UserData::GetUserStarBox, 3},
                                            {"JinZhu", &UserData::GetJinzhuGold, 3},
                                            {"YaoShi", &UserData::GetXianshibaoxiangYaoshiNum, 3},
                                            {"ChampionLevel", &UserData::GetUserStageLevel, 3},
                                            {"pet", &UserData::GetPetFoodNum, 3}}) {
    const int before = (User().*read)();
    EXPECT_TRUE(Run(command, "3")) << command;
    EXPECT_EQ((User().*read)(), before + gain) << command;
  }
}

// The number is the level to play, and below the first there is no level file to load.
TEST_F(CDKWindowTest, ALevelBelowTheFirstSetsTheFirst) {
  for (const std::string_view number : {"1", "0", "-4"}) {
    // Starts well above the first level, so a command that did nothing would be noticed.
    User().SetUserLevel(9);
    EXPECT_TRUE(Run("Level", number)) << number;
    // Reads the record itself, with -1 as the default, to tell a stored 0 from a record that is
    // absent.
    EXPECT_EQ(RecordManager::GetIntRecord(UserData::kTable, "UserLevel", -1), 0) << number;
    EXPECT_EQ(User().GetUserSelectLevel(), 1) << number;
  }
}

TEST_F(CDKWindowTest, OtherCommandsReloadByTheirOwnRules) {
  // The dash is no number, yet the command fills the props: it does not depend on what was typed.
  // The window stays open and the change is there without a reload.
  EXPECT_FALSE(Run("AllProp", "-"));
  EXPECT_EQ(User().GetUserPropByID(6), 999);
  EXPECT_TRUE(Run("DelAllProp", "1"));
  EXPECT_EQ(User().GetUserPropByID(6), 0);

  // Signed in first, so that there is something to clear.
  User().SetTodySignin();
  EXPECT_FALSE(Run("ClearTodySignin", "1"));
  EXPECT_FALSE(User().GetTodaySinin());

  User().SetUserLevel(9);
  EXPECT_TRUE(Run("ClearAll", "-"));
  EXPECT_EQ(User().GetUserLevel(), 0);
  EXPECT_EQ(User().GetUserLife(), UserData::kMaxLives);
}

TEST_F(CDKWindowTest, TheTestVideoPlaysToItsEndAndIsLoggedAsAtNoPlacement) {
  // Where the video ends at once.
  device.platform = Platform::Editor;
  Start("Empty");
  Open("CDKWindow");
  Do("tap OnClickButton:RewardVideo");
  driver->RunSeconds(1);
  // Exactly one error is expected, which names the placement as none. Taking it here also accounts
  // for it.
  EXPECT_THAT(TakeErrors(), ::testing::ElementsAre("未知广告播放位置none"));
}

TEST_F(CDKWindowTest, SwitchesTheLevelButtonsAndLeadsToThePet) {
  Open("CDKWindow");
  Do("tap OnClickHideBtn_cdkOfLevel");
  EXPECT_FALSE(User().IsShowBtn_cdkOfLevel());
  Do("tap OnClickPet");
  Do("expect window PetWindow");
}

}  // namespace
}  // namespace mirvo
