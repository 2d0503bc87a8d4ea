/*
 * Tests an event that rewards the player at 3, 7, 10, 15 and 20 levels passed, from the bare
 * arithmetic up to the window driven by taps. Two numbers in UserDataDifficult decide what is due:
 * the levels passed and the rewards already taken. A claim pays the milestone after the last one
 * taken, as long as enough levels are passed, and raises the count of those taken. The window
 * tests then check that this payment comes before the reveal that shows it, and that playing on
 * needs a life.
 */
#include "meta/events/difficult_level_window.h"

#include "profile/user_data_difficult.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using enum ConfigDifficultyKey;

TEST(DifficultProgressTest, MilestonesAreReachedAt3_7_10_15And20) {
  struct Case {
    int passed, reached, next;
    ConfigDifficultyKey preview;
  };
  // Each row sits on a milestone or just below one. With 7 passed, 3 and 7 are reached, so two are
  // reached, 10 is next and the preview is A3, the row of the third. At 20 nothing is left: next
  // is 0 and the preview falls back to A1.
  const Case cases[] = {
      {0, 0, 3, A1},   {2, 0, 3, A1},   {3, 1, 7, A2},   {6, 1, 7, A2},   {7, 2, 10, A3}, {9, 2, 10, A3},
      {10, 3, 15, A4}, {14, 3, 15, A4}, {15, 4, 20, A5}, {19, 4, 20, A5}, {20, 5, 0, A1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.passed);
    const DifficultProgress progress = DifficultProgress::Of(each.passed);
    EXPECT_EQ(progress.reached, each.reached);
    EXPECT_EQ(progress.next, each.next);
    EXPECT_EQ(progress.preview, each.preview);
  }
}

class DifficultLevelWindowTest : public LoneWindowTest {
 protected:
  static UserDataDifficult& Difficult() { return *UserDataDifficult::Instance; }

  // Sets the levels passed outright, but can only raise the rewards taken, one at a time; asking
  // for fewer than are already taken leaves the count as it is.
  static void Progress(int passed, int taken) {
    Difficult().SetUserLevel(passed);
    while (Difficult().GetRewardCount() < taken) Difficult().SetRewardCount();
  }
};

TEST_F(DifficultLevelWindowTest, EachClaimPaysTheNextMilestoneOnceAndNoneBeyondThoseReached) {
  // Ten passed reach three milestones and one is taken, so exactly two claims are due: A2, then
  // A3.
  Progress(10, 1);
  const int gold = User().GetUserGold();
  const auto second = DifficultLevelWindow::ClaimNext();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].rewardNum, 400) << "row A2";
  EXPECT_EQ(Difficult().GetRewardCount(), 2);
  EXPECT_EQ(User().GetUserGold(), gold + 400);
  EXPECT_EQ(User().GetUserPropByID(2), 2);

  EXPECT_EQ(DifficultLevelWindow::ClaimNext().size(), 2u) << "row A3";
  // A3 pays 600 gold on top of the 400 of A2.
  EXPECT_EQ(User().GetUserGold(), gold + 1000);
  EXPECT_EQ(User().GetUserPropByID(4), 2);
  EXPECT_EQ(Difficult().GetRewardCount(), 3);

  EXPECT_TRUE(DifficultLevelWindow::ClaimNext().empty()) << "three milestones reached, three claimed";
  EXPECT_EQ(Difficult().GetRewardCount(), 3);
  EXPECT_EQ(User().GetUserGold(), gold + 1000);

  // Whatever a layout lets the player press, nothing is paid below the first milestone.
  Progress(2, 0);
  Difficult().SetUserLevel(2);
  EXPECT_TRUE(DifficultLevelWindow::ClaimNext().empty());
  EXPECT_EQ(User().GetUserGold(), gold + 1000);
}

TEST_F(DifficultLevelWindowTest, AClaimIsGrantedAsItStartsAndCoversTheWindowUntilItsRevealEnds) {
  Progress(3, 0);
  Open("DifficultLevelWindow");
  Do("expect text 3/7");
  Do("tap OnClickReward");
  EXPECT_EQ(Difficult().GetRewardCount(), 1);
  EXPECT_EQ(User().GetUserGold(), 200);
  EXPECT_EQ(User().GetUserPropByID(1), 1);

  // Makes a second reward due while the first is still being revealed, so the missing claim button
  // can only come from the reveal covering it.
  Progress(7, 1);
  Do("expect no-control OnClickReward");
  // A tap this early must not end the reveal: the continue control is still there half a second
  // later.
  Do("tap OnClickContinue");
  Do("wait 0.5");
  Do("expect control OnClickContinue");
  Do("until text Tap to continue");
  Do("expect text +200");

  // Closed with the rewards on show: they were paid as the claim started, and the next opening starts clean.
  UIManager::CloseUIWindow("DifficultLevelWindow");
  driver->RunSeconds(1);
  EXPECT_EQ(User().GetUserGold(), 200);
  Open("DifficultLevelWindow");
  Do("expect text 7/10");
  Do("tap OnClickReward");
  EXPECT_EQ(Difficult().GetRewardCount(), 2);
  EXPECT_EQ(User().GetUserGold(), 600);
  Do("until text Tap to continue");
  // The second claim pays 400, so a +200 here would be left over from the reveal that was cut
  // short.
  Do("expect no-text +200");
  Do("tap OnClickContinue");
  Do("wait 1");
  Do("expect no-control OnClickReward");
  EXPECT_EQ(User().GetUserGold(), 600) << "the close-up only shows what was granted";
}

TEST_F(DifficultLevelWindowTest, PlayStartsTheDifficultLevelOnlyWithALife) {
  Progress(5, 0);
  User().SetUserLife(0);
  Open("DifficultLevelWindow");
  Do("tap OnClickPlayGame");
  Do("until window BuyLivesWindow");
  EXPECT_FALSE(Difficult().isDifficultLevel);
  Do("tap OnClickClose");
  Do("wait 0.5");

  User().SetUserLife(1);
  Do("tap OnClickPlayGame");
  Do("until window PlayWindow");
  // The flag is set by a start that goes through; the attempt without a life left it false.
  EXPECT_TRUE(Difficult().isDifficultLevel);
  Do("expect text Level 6");
}

}  // namespace
}  // namespace mirvo
