/*
 * Plays through the window that sells lives, once with gold and once with videos, by tapping its
 * controls and then checking the player's stored lives and gold. User() is set before each Open,
 * so the window starts from known amounts. The "until" steps wait for a window or control to come
 * or go before the script moves on.
 */
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using BuyLivesWindowTest = LoneWindowTest;

// The price is 200 gold for each life below five: with 3 lives it is 400, with none 1000, and with
// five 0, where the tap just closes the window and takes nothing. The case with 399 gold is one
// coin short, so lives and gold must stay as they were.
TEST_F(BuyLivesWindowTest, RefillsWhatIsMissingOrSendsAPlayerShortOfGoldToTheShop) {
  struct Case {
    int lives, gold;
    std::string_view price;
    int livesAfter, goldAfter;
    bool shop;
  };
  for (const Case& c : {Case{3, 400, "400", 5, 0, false}, Case{3, 399, "400", 3, 399, true},
                        Case{0, 1500, "1000", 5, 500, false}, Case{5, 1000, "0", 5, 1000, false}}) {
    // Packs both inputs into one number for the failure message: 3 lives and 399 gold read as
    // 30399.
    SCOPED_TRACE(c.lives * 10000 + c.gold);
    User().SetUserLife(c.lives);
    User().SetUserGold(c.gold);
    Open("BuyLivesWindow");
    EXPECT_TRUE(ShowsText(c.price));
    EXPECT_EQ(ShowsText("Your lives are full!"), c.lives == 5);
    EXPECT_EQ(ShowsText("Next life in"), c.lives < 5);
    Do("tap OnClickBuyLife");
    Do(c.shop ? "until window GameShopWindow" : "until no-window BuyLivesWindow");
    EXPECT_EQ(User().GetUserLife(), c.livesAfter);
    EXPECT_EQ(User().GetUserGold(), c.goldAfter);
    EXPECT_EQ(UIManager::IsOpen(UIManager::GetUI("BuyLivesWindow")), c.shop) << "it waits under the shop";
    // In the shop case two windows are still open here, and both must go before the next case
    // opens its own.
    UIManager::CloseAllUI(/*isPlayAnim=*/false);
  }
}

TEST_F(BuyLivesWindowTest, AVideoGivesALifeAndOnlyFiveADayToThoseWithoutAdvertisements) {
  User().SetUserLife(3);
  User().SetNoADS();
  for (int video = 0; video < 5; ++video) {
    Open("BuyLivesWindow");
    Do("tap OnClickADBuyMove");
    Do("until control OnClickCloseAd");
    Do("wait 30");
    Do("tap OnClickCloseAd");
    Do("until no-window BuyLivesWindow");
  }
  // Five videos from 3 lives: the first two fill up to five, and the other three go into the box.
  EXPECT_EQ(User().GetUserLife(), 5);
  ASSERT_EQ(User().GetUserBoxLife().size(), 3u);
  EXPECT_EQ(User().GetUserBoxLife().back().name, "AD Life");

  Open("BuyLivesWindow");
  Do("expect no-control OnClickADBuyMove");
  Do("expect control OnClickBuyLife");
  // Unlimited lives leave nothing to buy, so the open window has to close by itself.
  User().AddInfiniteLifeTime(30);
  Do("wait 0.5");
  Do("expect no-window BuyLivesWindow");
}

}  // namespace
}  // namespace mirvo
