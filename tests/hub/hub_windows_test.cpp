/*
 * Opens the hub's windows one by one on the Empty scene and checks the controls and texts they
 * show, the records they write and the links they ask the device to open. The fixture sets the
 * version, the links and the mail address first; StartOn then picks the platform and starts the
 * game, and Open shows a window and lets a second pass. Links are collected in a list instead of
 * being followed, so a test can compare them exactly and in order.
 */
#include <nlohmann/json.hpp>

#include "framework/app/game_entry.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "level/windows/select_prop.h"
#include "profile/user_data.h"
#include "support/driver_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HubWindowsTest : public DriverTest {
 protected:
  HubWindowsTest() {
    device.version = "1.2.3";
    // Keeps each address in place of opening it. The lambda holds the fixture itself, so links
    // must live as long as the device may call it.
    device.openLink = [this](const std::string& url) { links.push_back(url); };
    OverrideSetting("links.android_store", "store:android");
    OverrideSetting("links.ios_store", "store:ios");
    OverrideSetting("links.support_mail", "help@example.test");
  }

  void StartOn(Platform platform) {
    // The platform has to be known before the start, since the windows choose their buttons and
    // links by it.
    device.platform = platform;
    Start("Empty");
  }

  void Open(std::string_view window) {
    UIManager::OpenUIWindow(window);
    driver->RunSeconds(1);
  }

  std::vector<std::string> links;
};

// Already percent-encoded, as it must stand in a mailto link. It ends with the version that the
// fixture sets, so the two must change together. Both platforms send the same body.
constexpr std::string_view kMailBody =
    "&body=Please%20describe%20the%20problem%20or%20suggestion%20you%20are%20having%EF%BC%9A"
    "%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%E2%80%94%E2%80%94"
    "%0D%0Afrom%20Zelvane%20Mirvo%201.2.3%0D%0Afrom%20desktop";

TEST_F(HubWindowsTest, AnUnlockShowsTheBoosterOfItsLevelAndLeavesTheGiftToTheWin) {
  struct Case {
    int level;
    std::string name;
  };
  StartOn(Platform::Android);
  // Index 0 to 2 stands for booster ids 4 to 6, the three that these windows present.
  const auto count = [](int index) { return UserData::Instance->GetUserPropByID(4 + index); };
  // Level 8 unlocks nothing new here, yet the window still has to show a booster, and that is the
  // glove.
  for (const Case& each : {Case{7, "Hammer"}, Case{12, "Brush"}, Case{17, "Glove"}, Case{8, "Glove"}}) {
    SCOPED_TRACE(each.level);
    UserData::Instance->SetUserLevel(each.level);
    const std::array before{count(0), count(1), count(2)};
    Open("PropUnlockWindow");
    Do("expect text " + each.name);
    // Opening the window must leave the counts alone: the win has paid the gift already, and a
    // second one here would double it.
    EXPECT_EQ((std::array{count(0), count(1), count(2)}), before);
    Do("tap Claim");
    Do("expect no-window PropUnlockWindow");
  }
  Do("expect record UserData New_32_Finish False");
  Do("expect record UserData New_62_Finish False");
}

TEST_F(HubWindowsTest, TheOverlayFramesThePlayWindowsSlotsAndReportsATapBesideIt) {
  StartOn(Platform::Android);
  UserData::Instance->SetUserLevel(10);
  Open("PlayWindow");
  Do("expect window PropUnlock2Window");
  const Ref<Object> playWindow = UIManager::GetUI("PlayWindow")->object;
  // The play window offers the level after the last one passed: 10 + 1.
  Do("expect text Level 11");
  // The overlay's opening has to lie at the height of the slots in the window beneath it, wherever
  // that window places them.
  EXPECT_NEAR(Object::Find("Opening")->Position().y,
              playWindow->GetInChildren<WindowCreateProp>()->object->Position().y, 0.01);
  driver->TapAt({20, 20});
  Do("until no-window PropUnlock2Window");
  Do("expect record UserData New_55_Finish False");
}

TEST_F(HubWindowsTest, SettingsOnAndroid) {
  StartOn(Platform::Android);
  Open("SettingWindow");
  Do("expect control OnClickGifeCode");
  Do("expect no-control OnRestoreClickCB");
  Do("tap OnClickMusic");
  // The two switches are separate: turning the music off must leave the sound effects on.
  EXPECT_FALSE(GameEntry::GetMusic());
  EXPECT_TRUE(GameEntry::GetSFX());
  Do("tap OnClickRateus");
  Do("tap OnClickSupport");
  // Links come in the order of the taps, the store before the mail. The subject is plain
  // characters here but percent-encoded on iPhone.
  EXPECT_THAT(links, ElementsAre("store:android", "mailto:help@example.test?subject=Feedback（Zelvane Mirvo GP）" +
                                                      std::string(kMailBody)));
}

TEST_F(HubWindowsTest, SettingsOnIPhone) {
  StartOn(Platform::Ios);
  // Written before the window opens, so that it comes up with the player signed in.
  Do("set UserData AppleIDToken token");
  Open("SettingWindow");
  Do("expect no-control OnClickGifeCode");
  Do("expect control OnRestoreClickCB");
  Do("expect text Signed in with Apple");
  Do("tap OnClickRateus");
  Do("tap OnClickSupport");
  EXPECT_THAT(links, ElementsAre("store:ios",
                                 "mailto:help@example.test?subject=Feedback%EF%BC%88Zelvane%20Mirvo%20IOS%EF%BC%89" +
                                     std::string(kMailBody)));
}

TEST_F(HubWindowsTest, RatingOnAndroidOpensTheStoreAndStays) {
  StartOn(Platform::Android);
  Open("RateUsWindow");
  Do("tap OnClickRateUs");
  // The rating is recorded at the tap itself, while the window stays open.
  Do("expect record Huodong RateUs True");
  Do("expect window RateUsWindow");
  EXPECT_THAT(links, ElementsAre("store:android"));
}

TEST_F(HubWindowsTest, ElsewhereRatingOnlyClosesButAnUpdateOpensTheStore) {
  StartOn(Platform::Ios);
  Open("RateUsWindow");
  Do("tap OnClickRateUs");
  Do("expect no-window RateUsWindow");
  // Checked between the two windows, so that the one link found at the end can only come from
  // Update.
  EXPECT_THAT(links, IsEmpty());
  Open("UpdateVersionTipsWindow");
  Do("tap Update");
  Do("expect no-window UpdateVersionTipsWindow");
  EXPECT_THAT(links, ElementsAre("store:android"));
}

TEST_F(HubWindowsTest, TheSpinnerStartsAfreshAtEachOpening) {
  StartOn(Platform::Android);
  for (int opening = 0; opening < 2; ++opening) {
    Open("ShopLoadingWindow");
    // After one second the spinner has turned by about 300 degrees. A spinner that went on from
    // its old angle would be elsewhere at the second opening.
    EXPECT_NEAR(Object::Find("Spinner")->rotation, -300, 10);
    UIManager::CloseUIWindow("ShopLoadingWindow");
    driver->RunSeconds(0.5);
  }
}

TEST_F(HubWindowsTest, TheTimeOutClosesWhateverBusyWindowIsOpenAtItsEnd) {
  StartOn(Platform::Android);
  const auto busy = [] {
    const Ref<UIWindowBase> window = UIManager::GetUI("ShopLoadingWindow");
    return window && UIManager::IsOpen(window);
  };
  Open("ShopLoadingWindow");
  // The timer runs from here and is not tied to this opening of the window. With T as the
  // time-out, the window is still open at T - 1, is closed and opened again at T - 0.5, and is
  // closed by the timer at T, within the second that Open lets pass.
  ShopLoadingWindow::CloseAfterTimeOut();
  driver->RunSeconds(ShopLoadingWindow::kTimeOutSeconds - 1);
  EXPECT_TRUE(busy());
  // The answer came meanwhile, and another request opened the window again: the old timer closes that one.
  UIManager::CloseUIWindow("ShopLoadingWindow");
  driver->RunSeconds(0.5);
  Open("ShopLoadingWindow");
  driver->RunSeconds(1);
  EXPECT_FALSE(busy());
}

TEST_F(HubWindowsTest, TheQuitButtonEndsTheRun) {
  StartOn(Platform::Android);
  Open("LevelSceneExitGameWindow");
  Do("tap Quit");
  Do("expect quit");
}

}  // namespace
}  // namespace mirvo
