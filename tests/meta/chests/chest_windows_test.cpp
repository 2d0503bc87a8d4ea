/*
 * Drives the chest tip windows and the key chest window through scripted commands, and checks the
 * texts, the bar and the windows that follow. Each test first sets the stored user or activity
 * values and then opens the window, which is expected to show them. The key chest tests share the
 * level of the next chest, under which its keys are stored.
 */
#include "meta/chests/chest_windows.h"

#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using ChestWindowsTest = LoneWindowTest;

TEST_F(ChestWindowsTest, TheTipsCountWhatTheChestsStillNeed) {
  struct Case {
    std::string table, key, value, window, text;
  };
  // The star chest needs 20 stars, so 13 leave 7 to find and none leave all 20. The level chest
  // words its tip differently for level 10 and for level 20.
  for (const Case& each : {
           Case{"UserData", "StarBox", "13", "StarChestTipWindow", "7 more stars to open this chest!"},
           Case{"UserData", "StarBox", "0", "StarChestTipWindow", "20 more stars to open this chest!"},
           Case{"UserData", "StarBox", "0", "LevelChestTipWindow", "Reach Level 10 to open!"},
           Case{"UserData", "NexMagicBoxLevel", "20", "LevelChestTipWindow", "Gold and boosters wait at level 20!"},
       }) {
    SCOPED_TRACE(each.text);
    Do(fmt::format("set {} {} {}", each.table, each.key, each.value));
    Open(each.window);
    Do("expect text " + each.text);
    Do("tap OnClickClose");
    Do("until no-window " + each.window);
  }
}

class KeyChestWindowTest : public LoneWindowTest {
 protected:
  KeyChestWindowTest() {
    // The level is set before the next chest is asked for, so that chestLevel belongs to a level
    // 30 player.
    User().SetUserLevel(30);
    chestLevel = User().GetNextXinshibaoxiang();
  }

  void SetKeys(int keys) { Do(fmt::format("set Activity XianshibaoxiangYaoshiNum_{} {}", chestLevel, keys)); }

  /// The keys' bar.
  static float Fill() {
    // The window must be open. The first filled image is taken as the bar, and -1 stands for none,
    // which no expected fill matches.
    const Ref<Object> window = UIManager::GetUI("XianshibaoxiangWindow")->object;
    for (const Ref<Image>& image : window->GetAllInChildren<Image>()) {
      if (image->mode == ImageMode::Filled) return image->fillAmount;
    }
    return -1;
  }

  int chestLevel = 0;
};

TEST_F(KeyChestWindowTest, ShowsTheKeysUntilAllTenAreFound) {
  SetKeys(9);
  Open("XianshibaoxiangWindow");
  Do("expect text 9/10");
  Do("expect text 71:59:59");
  EXPECT_FLOAT_EQ(Fill(), 0.9f);
  EXPECT_FALSE(FindControl("OpenBaoxiang")) << "the chest opens from the full view alone";
  Do("tap OnClickClose");
  Do("until no-window XianshibaoxiangWindow");

  SetKeys(10);
  Open("XianshibaoxiangWindow");
  // With all ten keys the window offers the button in place of the count.
  EXPECT_FALSE(ShowsText("10/10"));
  Do("tap OpenBaoxiang");
  // The chest comes a moment after the window has begun to go.
  EXPECT_THAT(OpenWindows(), ::testing::Not(::testing::Contains("TreasureChestWindow")));
  Do("until window TreasureChestWindow");
  Do("expect text Treasure Chest");
}

TEST_F(KeyChestWindowTest, ClosesWithoutAChestWhenTheTimeRunsOut) {
  SetKeys(4);
  Open("XianshibaoxiangWindow");
  // The countdown starts just under 72 hours, or 259200 seconds, so this lands 100 seconds past
  // its end.
  Do("clock 259300");
  User().UpXianshibaoxiang();
  Do("wait 1");
  Do("expect no-window XianshibaoxiangWindow");
  EXPECT_THAT(OpenWindows(), ::testing::Not(::testing::Contains("TreasureChestWindow")));
  // A chest that ran out is passed over: the next one lies a full step of levels further on.
  EXPECT_EQ(User().GetNextXinshibaoxiang(), chestLevel + UserData::GetXinshibaoxiangNum());
}

}  // namespace
}  // namespace mirvo
