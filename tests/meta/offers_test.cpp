/*
 * Tests when the shop's timed offers appear, what they show and what buying them asks for. The
 * offers are linked by records: the first-purchase offer, once it may show, writes the time at
 * which the special offer begins, and a purchase moves that time closer. The tests shift the clock
 * to either side of each limit and check the icon, the countdown and the records. Payments end in
 * a recorder that keeps the product names.
 */
#include "framework/records/record_manager.h"
#include "meta/first_purchase_bonus_window.h"
#include "meta/offers/offer_windows.h"
#include "meta/shop/shop_purchase.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using ::testing::IsSupersetOf;

constexpr int kDay = 86400, kHour = 3600;

class OffersTest : public LoneWindowTest {
 protected:
  OffersTest() {
    // Replaces the payment, so a tap on a buy button notes the product and grants nothing; the
    // tests write what a grant would record themselves.
    ShopPayCall() = [](std::string_view productId, ShopType where) {
      EXPECT_EQ(where, ShopType::MainShop);
      Sales().emplace_back(productId);
    };
    // The list is static and outlives each test, so it has to be emptied here.
    Sales().clear();
  }

  static std::vector<std::string>& Sales() {
    static std::vector<std::string> sales;
    return sales;
  }

  // Moves the clock by this many seconds from where it stands; a negative number puts it back.
  void Clock(int seconds) { Do(fmt::format("clock {}", seconds)); }
  static std::int64_t Record(const char* key) { return RecordManager::GetLongRecord(UserData::kTable, key, 0); }
};

TEST_F(OffersTest, TheFirstPurchaseOfferRunsSevenDaysFromLevelElevenUntilBought) {
  User().SetUserLevel(10);
  EXPECT_FALSE(FirstPurchaseBonusWindow::IsCanShowIcon());
  EXPECT_EQ(Record("CanShow2GifTime"), 0) << "nothing starts below level 11";

  User().SetUserLevel(11);
  const std::int64_t reached = CountDown::GetTimeStamp();
  // Asking whether the icon may show is also what starts the offer and writes the time of the
  // special one, so this call has to come before the record is read.
  EXPECT_TRUE(FirstPurchaseBonusWindow::IsCanShowIcon());
  EXPECT_EQ(FirstPurchaseBonusWindow::GetCountdownTime(), "168:00:00");
  // Eight days: the seven of this offer and one day's pause before the special one.
  EXPECT_EQ(Record("CanShow2GifTime"), reached + std::int64_t{8} * kDay);

  Clock(7 * kDay - 1);
  EXPECT_TRUE(FirstPurchaseBonusWindow::IsCanShowIcon());
  EXPECT_EQ(FirstPurchaseBonusWindow::GetCountdownTime(), "00:00:01");
  // Exactly seven days on, the offer is over: the last second in which it shows is the one before.
  Clock(1);
  EXPECT_FALSE(FirstPurchaseBonusWindow::IsCanShowIcon());
  EXPECT_EQ(Record("CanShow2GifTime"), reached + std::int64_t{8} * kDay) << "the special offer's time is set once";

  User().SetUserLevel(12);
  EXPECT_TRUE(FirstPurchaseBonusWindow::IsCanShowIcon()) << "a level passed begins the seven days anew";
  RecordManager::SaveRecord(UserData::kTable, "FirstPurchaseBonusBuy", true);
  EXPECT_FALSE(FirstPurchaseBonusWindow::IsCanShowIcon());
}

TEST_F(OffersTest, TheSpecialOfferRunsFortyEightHoursOnceFromItsTime) {
  User().SetUserLevel(11);
  // Needed for its effect: it sets the time of the special offer, eight days from now.
  ASSERT_TRUE(FirstPurchaseBonusWindow::IsCanShowIcon());
  Clock(8 * kDay - 1);
  EXPECT_FALSE(SpecialOffer2Window::IsCanShowIcon());
  EXPECT_EQ(SpecialOffer2Window::GetCountdownTime(), "");

  Clock(1);
  EXPECT_TRUE(SpecialOffer2Window::IsCanShowIcon());
  EXPECT_EQ(SpecialOffer2Window::GetCountdownTime(), "48:00:00");
  Clock(-kDay);
  EXPECT_EQ(SpecialOffer2Window::GetCountdownTime(), "48:00:00") << "a clock put back shows no more than the offer";
  // Gives back the day taken above and goes on to 47 hours after the start, which leaves one of
  // the 48.
  Clock(kDay + 47 * kHour);
  EXPECT_TRUE(SpecialOffer2Window::IsCanShowIcon());
  EXPECT_EQ(SpecialOffer2Window::GetCountdownTime(), "01:00:00");
  Clock(kHour);
  EXPECT_FALSE(SpecialOffer2Window::IsCanShowIcon());
  Clock(30 * kDay);
  EXPECT_FALSE(SpecialOffer2Window::IsCanShowIcon()) << "it never comes back";
}

TEST_F(OffersTest, BuyingTheFirstPurchaseOfferBringsTheSpecialOfferADayLater) {
  User().SetUserLevel(11);
  Open("FirstPurchaseBonusWindow");
  // The countdown has lost its first second by the time the window has opened.
  EXPECT_THAT(TextsOnScreen(), IsSupersetOf({"$0.99", "x2000", "x2", "Time left: 167:59:59"}));
  Do("tap OnBuyClickCB");
  Do("until no-window FirstPurchaseBonusWindow");
  EXPECT_EQ(Sales(), std::vector<std::string>{"mirvo.firstpurchase"});

  // What the grant records for that purchase.
  RecordManager::SaveRecord(UserData::kTable, "FirstPurchaseBonusBuy", true);
  // Overwrites the time of the special offer with one day from now, so a buyer doesn't wait out
  // the eight days.
  RecordManager::SaveRecord(UserData::kTable, "CanShow2GifTime", CountDown::GetTimeStamp() + kDay);
  EXPECT_FALSE(FirstPurchaseBonusWindow::IsCanShowIcon());
  Clock(kDay - 1);
  EXPECT_FALSE(SpecialOffer2Window::IsCanShowIcon());
  Clock(1);
  EXPECT_TRUE(SpecialOffer2Window::IsCanShowIcon());
}

TEST_F(OffersTest, TheSpecialOfferListsItsRewardsOnceHoweverOftenItOpens) {
  for (int opening = 0; opening < 3; ++opening) {
    Open("SpecialOffer2Window");
    Do("tap OnCloseClickCB");
    Do("until no-window SpecialOffer2Window");
  }
  Open("SpecialOffer2Window");
  // The fourth opening must show each reward once; rewards added again at each opening would give
  // four of x5000 and twelve of x3.
  EXPECT_EQ(std::ranges::count(TextsOnScreen(), "x5000"), 1);
  EXPECT_EQ(std::ranges::count(TextsOnScreen(), "x3"), 3) << "hammer, brush and glove";
  Do("tap OnBuyClickCB");
  EXPECT_EQ(Sales(), std::vector<std::string>{"mirvo.specialoffer"});
}

TEST_F(OffersTest, AFirstPurchaseRowWithMoreRewardsThanPlacesShowsTheFirstOnesAndSaysSo) {
  // A layout with two places for a row of four rewards: the gold and the first x2 get them, and
  // each of the other two is logged as an error.
  WriteResource("UI/FirstPurchaseBonusWindow/FirstPurchaseBonusWindow.xml", R"(
    <Include template="UI/Common/Window" script="FirstPurchaseBonusWindow">
      <Text bind="txtMoney"/><Text bind="txtCountdown" pos="0,100"/>
      <Include template="UI/Shop/OfferReward" bind="arrRewarded" pos="-100,-200"/>
      <Include template="UI/Shop/OfferReward" bind="arrRewarded" pos="100,-200"/>
    </Include>)");
  Open("FirstPurchaseBonusWindow");
  EXPECT_THAT(TextsOnScreen(), IsSupersetOf({"x2000", "x2"}));
  EXPECT_EQ(std::ranges::count(TextsOnScreen(), "x2"), 1);
  EXPECT_EQ(TakeErrors().size(), 2) << "the row's wrapped candies and colour bombs have no place";
}

TEST_F(OffersTest, BuyThreeGetOneShowsThePurchasesCountedAndClaimsOnce) {
  User().SetUserLevel(6);
  EXPECT_FALSE(Buy3Rewarded1Window::IsCanShowIcon());
  User().SetUserLevel(7);
  EXPECT_TRUE(Buy3Rewarded1Window::IsCanShowIcon());

  // Five purchases are shown as 3 / 3: the count is capped for display, and from three on the
  // button claims instead of leading to the shop.
  for (const auto& [counted, shown, caption] :
       {std::tuple{0, "0 / 3", "Go"}, {2, "2 / 3", "Go"}, {5, "3 / 3", "Claim"}}) {
    RecordManager::SaveRecord(UserData::kTable, "ShopBuyCount", counted);
    Open("Buy3Rewarded1Window");
    EXPECT_TRUE(ShowsText(shown)) << counted;
    EXPECT_TRUE(ShowsText(caption)) << counted;
    // The last window stays open, as the claim below is made in it.
    if (counted < 5) {
      Do("tap OnClamClickCB");
      Do("until no-window Buy3Rewarded1Window");
    }
  }
  // Read before the claim, so the checks measure what it adds: 2000 gold and two of each item.
  const int gold = User().GetUserGold(), bombs = User().GetUserPropByID(3), hammers = User().GetUserPropByID(4);
  Do("tap Claim");
  Do("until no-window Buy3Rewarded1Window");
  EXPECT_EQ(User().GetUserGold(), gold + 2000);
  EXPECT_EQ(User().GetUserPropByID(3), bombs + 2);
  EXPECT_EQ(User().GetUserPropByID(4), hammers + 2);
  EXPECT_EQ(User().GetUserLife() + std::ssize(User().GetUserBoxLife()), 5 + 5) << "five lives, the extra in the box";
  // The claim is recorded, which takes the icon away although the level still allows it.
  EXPECT_FALSE(Buy3Rewarded1Window::IsCanShowIcon());
  EXPECT_TRUE(RecordManager::GetBoolRecord(UserData::kTable, "s3s1_Rewarded", false));
}

}  // namespace
}  // namespace mirvo
