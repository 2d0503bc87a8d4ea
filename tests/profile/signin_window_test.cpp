/*
 * Claims the daily sign-in rewards through their window, by the plain button and by the video
 * button, and compares the player's gold and boosters before and after. The week test also calls
 * RewardManager directly and moves the clock between claims, so each day's reward has to be
 * granted exactly once.
 */
#include "profile/reward_manager.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using SigninWindowTest = LoneWindowTest;
using ::testing::IsSupersetOf;

TEST_F(SigninWindowTest, AWeekOfClaimsGrantsEachDayOnceAndStartsOver) {
  const int gold = User().GetUserGold(), hammers = User().GetUserPropByID(4);
  for (int day = 1; day <= 7; ++day) {
    ASSERT_EQ(User().GetSigninNum(), day);
    Open("SigninWindow");
    EXPECT_EQ(std::ranges::count(TextsOnScreen(), "Day 1"), 1);
    EXPECT_EQ(ShowsText("100"), day == 1) << "a claimed day hides its amount";
    Do("tap OnClickSignin");
    Do("until no-window SigninWindow");
    // Asks for the reward again on a day already claimed. It must grant nothing, or the totals
    // after the loop would be too high.
    RewardManager::Instance->SigninReward(/*isAD=*/true);
    Do("clock 200000");
  }
  // The week's gold is 100 + 150 + 250 + 400 = 900, the same amounts the window shows once the
  // week starts over.
  EXPECT_EQ(User().GetUserGold(), gold + 900);
  EXPECT_EQ(User().GetUserPropByID(4), hammers + 1);

  Open("SigninWindow");
  EXPECT_THAT(TextsOnScreen(), IsSupersetOf({"100", "150", "250", "400"}));
  EXPECT_THAT(TextsOnScreen(), ::testing::Not(::testing::Contains("1"))) << "a booster shows no amount";
}

TEST_F(SigninWindowTest, TheVideoDoublesTheReward) {
  const int gold = User().GetUserGold();
  Open("SigninWindow");
  Do("tap OnClickAD");
  Do("until control OnClickCloseAd");
  Do("wait 30");
  Do("tap OnClickCloseAd");
  Do("until no-window SigninWindow");
  // The first day's 100 is paid twice. The video also counts as the day's claim, without a tap on
  // OnClickSignin.
  EXPECT_EQ(User().GetUserGold(), gold + 200);
  EXPECT_TRUE(User().GetTodaySinin());
}

}  // namespace
}  // namespace mirvo
