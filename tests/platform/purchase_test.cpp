/*
 * Follows purchases from the store's sheet, or straight from a reported order, to what the player
 * gets, the events sent and the records kept. Open starts each run in an emptied data folder,
 * while Kill and Restart keep the folder, so that unfinished purchases have to be picked up again.
 * Two places show progress: the store's ledger holds a purchase until it is dealt with, and the
 * player's owed gold holds what has not reached the purse. Settle waits until both are empty, and
 * tests compare the balance after it. Orders passed directly to onPurchaseSuccess skip the sheet
 * and the verification.
 */
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "config/shop_tables.h"
#include "driver/board_play.h"
#include "driver/screen.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "host/installation.h"
#include "hub/level_scene.h"
#include "hub/main_scene.h"
#include "hub/windows/shop_loading_window.h"
#include "meta/offers/offer_windows.h"
#include "platform/android_manager.h"
#include "platform/google_iap.h"
#include "platform/ios_manager.h"
#include "profile/user_data.h"
#include "profile/user_purchase_data.h"
#include "services/event_file.h"
#include "services/store_ledger.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Row = ConfigGameShopKey;

/// In the purse, and on its way there.
int AllGold() { return UserData::Instance->GetUserGold() + UserData::Instance->GetPaidGoldOwed(); }
// Read from the table the game has loaded, so the expected amounts follow a changed table.
int GoldOf(Row row) { return DataConfigGameShop::Instance->Int(row, ConfigGameShopType::Gold); }

/// What a service has received since the last call: the name of each event, or the token of each attribution.
std::vector<std::string> Take(std::string_view service) {
  const std::string path = EventFile(service).Path();
  const std::string lines = Files::Read(path).value_or("");
  // The file goes once it is read, so the next call tells only what came after this one.
  std::filesystem::remove(path);
  std::vector<std::string> names;
  for (const std::string_view line : Split(lines, '\n')) {
    // The newline after the last event leaves an empty piece, which is no JSON.
    if (line.empty()) continue;
    const nlohmann::json event = nlohmann::json::parse(line);
    // An event with a name answers with that; one without falls back on its token.
    names.push_back(event.value("event", event.value("token", "")));
  }
  return names;
}

class PurchaseTest : public HubDriverTest {
 protected:
  /// A new run in an empty data folder, on the hub.
  void Open(Platform platform, int level = 30) {
    // The running game is ended before its folder is removed, so it cannot write into the new one.
    // The platform is set before the hub opens, since the start already depends on it.
    driver.reset();
    std::filesystem::remove_all(device.dataFolder);
    std::filesystem::create_directory(device.dataFolder);
    device.platform = platform;
    HubDriverTest::Open(level);
    // Buy-3-get-1 has been claimed, so that its count stays out of the events but in its own test.
    RecordManager::SaveRecord(UserData::kTable, "s3s1_Rewarded", true);
    // Drops what the start sent. This comes last, so a test's first Take holds nothing from before
    // its own steps.
    Take("analytics");
    Take("attribution");
  }

  /// Buys through the sheet of the local store, and answers when everything that the purchase set off has settled.
  void BuyOnTheSheet(Row row, ShopType shopType = ShopType::MainShop) {
    Ask(row, shopType);
    driver->Tap("Buy");
    Settle();
  }

  /// The shipped shop table with these texts replaced, for the runs that follow.
  void ChangeShop(const std::vector<std::pair<std::string, std::string>>& changes) const {
    // Begins from the shipped file each time, so a second call does not add to the first. The game
    // reads the table at a start, so this comes before Open.
    std::string table = Files::Read(Installation::Path("resources/Data/GameData/ConfigGameShop.csv")).value();
    for (const auto& [what, with] : changes) table = ReplaceAll(table, what, with);
    WriteResource("Data/GameData/ConfigGameShop.csv", table);
  }

  /// Presses and lets go, and leaves the frames after it to the test.
  void PressBuy() { driver->TapAt(FindControl("Buy").value().point); }

  /// Until the store's sheet has slid in.
  void Ask(Row row, ShopType shopType = ShopType::MainShop) {
    // Half a second is for the slide, after which the "Buy" button can be tapped.
    AndroidManager::Pay(ProductIdOf(row), shopType);
    driver->RunSeconds(0.5);
  }

  void Settle() {
    // Owed gold at nought alone would not do: a purchase not yet granted owes nothing either, but
    // is still in the ledger. An empty ledger alone could leave gold in flight. Both must hold
    // within ten seconds.
    ASSERT_TRUE(
        driver->RunUntil([] { return UserData::Instance->GetPaidGoldOwed() == 0 && StoreLedger::Load().empty(); }, 10));
    driver->RunSeconds(0.5);
  }
};

TEST_F(PurchaseTest, TheRowIsFoundByTheIdOfThisPlatformsStore) {
  struct Case {
    Platform platform;
    std::string order;
    Row granted;
  };
  // An order is the product id, with an order id after a tab if there is one. Other and Windows go
  // by the same ids as Android, while iOS has its own.
  const Case cases[] = {
      {Platform::Android, "mirvo.gold3", Row::gold3}, {Platform::Android, "mirvo.gold3\tORDER.1", Row::gold3},
      {Platform::Other, "mirvo.gold4", Row::gold4},   {Platform::Windows, "mirvo.gold5", Row::gold5},
      {Platform::Ios, "mirvo.ios.gold6", Row::gold6},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.order);
    Open(each.platform);
    AndroidManager::onPurchaseSuccess(each.order);
    // Purse and owed gold are added, so it does not matter whether the gold has landed yet.
    EXPECT_EQ(AllGold(), GoldOf(each.granted));
  }
}

TEST_F(PurchaseTest, OfRowsThatShareAnIdTheLastIsGrantedAndTenDollarsIsNotABigPurchase) {
  // Puts gold2 at exactly $10.00 and gives gold4 the id of gold1. That id then belongs to two
  // rows, and the later one, gold4, is the one granted.
  ChangeShop({{"$7.99,,Stack of Gold", "$10.00,,Stack of Gold"}, {"gold_4,mirvo.gold4", "gold_4,mirvo.gold1"}});
  Open(Platform::Android);
  AndroidManager::onPurchaseSuccess("mirvo.gold2");
  // Looked at between the two purchases, so that only the $10.00 one can have set the mark. The
  // mark needs more than ten dollars.
  EXPECT_FALSE(UserPurchaseData::Instance->GetPurchase10Above());
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  EXPECT_EQ(AllGold(), GoldOf(Row::gold2) + GoldOf(Row::gold4));
}

TEST_F(PurchaseTest, AnUnknownProductGrantsTheFirstGoldAndAnEmptyOneNothing) {
  Open(Platform::Ios);
  // An empty order is refused outright, while an id that matches no row still pays out, with the
  // gold of the first row. Each leaves one error.
  AndroidManager::onPurchaseSuccess("");
  EXPECT_EQ(AllGold(), 0);
  AndroidManager::onPurchaseSuccess("mirvo.gold3");
  EXPECT_EQ(AllGold(), GoldOf(Row::gold1)) << "iOS knows the rows by their iOS ids alone";
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("without a product"), HasSubstr("\"mirvo.gold3\"")));
}

TEST_F(PurchaseTest, EachRowSendsItsOwnEvents) {
  struct Case {
    Row row;
    std::vector<std::string> attribution, analytics;
  };
  const Case cases[] = {
      {Row::shop1, {"iapevt", "pstart"}, {"IAP_Event", "IAP_starter_pack"}},
      {Row::gold2, {"iapevt", "gold02"}, {"IAP_Event", "IAP_gold_2"}},
      {Row::PiggyBank, {"iapevt", "piggyb"}, {"IAP_Event", "IAP_piggybank"}},
      {Row::SpecialOffer, {"iapevt"}, {"IAP_Event", "IAP_SpecialOffer"}},
      {Row::FirstPurchase, {"iapevt"}, {"IAP_Event", "IAP_1stPurchase"}},
  };
  Open(Platform::Android);
  // Uses up the events of a first purchase, which the two calls below then throw away. Otherwise
  // they would turn up in the first case of the loop.
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  Take("analytics");
  Take("attribution");
  for (const Case& each : cases) {
    SCOPED_TRACE(EnumName(each.row));
    AndroidManager::onPurchaseSuccess(ProductIdOf(each.row));
    // A frame is run before reading, as the events may go out with it.
    driver->RunFrame();
    EXPECT_EQ(Take("attribution"), each.attribution);
    EXPECT_EQ(Take("analytics"), each.analytics);
  }
}

TEST_F(PurchaseTest, TheFirstPurchaseOfADayAndTheFirstEverAreReportedOnce) {
  Open(Platform::Android, 41);
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  driver->RunFrame();
  EXPECT_THAT(Take("attribution"), ElementsAre("iapusr", "iapevt", "gold01"));
  EXPECT_THAT(Take("analytics"), ElementsAre("IAP_Event", "Level_firstpay", "IAP_gold_1"));
  // The same purchase again on the same day: "iapusr" and "Level_firstpay" are both spent.
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  driver->RunFrame();
  EXPECT_THAT(Take("attribution"), ElementsAre("iapevt", "gold01"));
  EXPECT_THAT(Take("analytics"), ElementsAre("IAP_Event", "IAP_gold_1"));
  // A day later "iapusr" comes back, being counted by the day, but "Level_firstpay" stays away for
  // good.
  Clock::Shift(86400);
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  driver->RunFrame();
  EXPECT_THAT(Take("attribution"), Contains("iapusr"));
  EXPECT_THAT(Take("analytics"), Not(Contains("Level_firstpay")));
}

TEST_F(PurchaseTest, InALevelThePurchaseNamesTheLevelAndTheGoldComesAtOnce) {
  Open(Platform::Android, 41);
  EnterLevel(*driver, 42);
  // The level must be fully up, so that the purchase counts as made in it. The events of entering
  // it are dropped next.
  ASSERT_TRUE(driver->RunUntil(IsBoardReady));
  Take("analytics");
  AndroidManager::onPurchaseSuccess("mirvo.gold2");
  // Checked before another frame runs: in a level the gold goes straight into the purse and none
  // is owed.
  EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold2));
  EXPECT_EQ(Player().GetPaidGoldOwed(), 0);
  driver->RunFrame();
  EXPECT_THAT(Take("analytics"), ElementsAre("IAP_Event", "Level_firstpay", "Level_pay", "IAP_gold_2"));
}

TEST_F(PurchaseTest, GoldFromTheShopWindowComesAtOnceAndOnTheHubItFliesIn) {
  Open(Platform::Android);
  // Normally the way into the shop sets the type. It is set by hand because the order is reported
  // without a purchase being started.
  AndroidManager::Instance->type = ShopType::WindowShop;
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold1));
  AndroidManager::Instance->type = ShopType::MainShop;
  AndroidManager::onPurchaseSuccess("mirvo.gold2");
  // The second gold is owed while it flies. The purse alone would look as if the purchase had been
  // lost, which is why most tests here compare the sum.
  EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold1)) << "Nothing has landed yet";
  EXPECT_EQ(Player().GetPaidGoldOwed(), GoldOf(Row::gold2));
  ASSERT_TRUE(driver->RunUntil([] { return UserData::Instance->GetPaidGoldOwed() == 0; }, 10));
  EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold1) + GoldOf(Row::gold2));
}

TEST_F(PurchaseTest, ABundleGrantsEverythingItHolds) {
  // The thank-you gift, which holds lives, is sold here.
  ChangeShop({{"Thank-You Gift,,,", "Thank-You Gift,,mirvo.thanks,"}});
  Open(Platform::Android);
  // Fills the lives first, so that those of the gift have no room left and must go to the box.
  Player().SetUserLife(5);
  AndroidManager::onPurchaseSuccess("mirvo.shop2");
  EXPECT_TRUE(Player().GetNoADS());
  EXPECT_TRUE(Player().GetInfiniteLife());
  // Each of the six boosters comes once. The gift then adds two to booster 3, which makes the 3 at
  // the end.
  for (int booster = 1; booster <= 6; ++booster) EXPECT_EQ(Player().GetUserPropByID(booster), 1) << booster;
  EXPECT_EQ(AllGold(), GoldOf(Row::shop2));

  AndroidManager::onPurchaseSuccess("mirvo.thanks");
  EXPECT_EQ(Player().GetUserLife(), 5);
  EXPECT_THAT(Player().GetUserBoxLife(), Not(IsEmpty())) << "Lives beyond the fifth go to the box";
  EXPECT_EQ(Player().GetUserPropByID(3), 3);
}

TEST_F(PurchaseTest, SpendingIsSummedAndAPurchaseOverTenDollarsIsMarked) {
  Open(Platform::Android);
  AndroidManager::onPurchaseSuccess("mirvo.shop2");  // $9.99
  EXPECT_FALSE(UserPurchaseData::Instance->GetPurchase10Above());
  AndroidManager::onPurchaseSuccess("mirvo.gold3");  // $14.99
  EXPECT_TRUE(UserPurchaseData::Instance->GetPurchase10Above());
  // 9.99 + 14.99 = 24.98. The tolerance takes up the rounding of sums in floating point.
  EXPECT_NEAR(UserPurchaseData::Instance->GetPurchaseNum(), 24.98, 0.001);
}

TEST_F(PurchaseTest, ThePiggyBankIsEmptiedAndLockedAndItsGoldIsPaidOnce) {
  Open(Platform::Android, 60);
  // The 4000 is the content of the bank, and the purchase pays that out in place of an amount from
  // the table.
  Player().AddJinzhuGoldCDK(4000);
  AndroidManager::onPurchaseSuccess("mirvo.piggybank\tORDER.7");
  EXPECT_EQ(Player().GetJinzhuGold(), 0);
  EXPECT_TRUE(Player().GetJinzhuLock());
  EXPECT_EQ(AllGold(), 4000);
  // Killed while the gold is still owed. The debt is on disk, so the next start pays it.
  driver->Kill();
  driver->RunSeconds(1);
  EXPECT_EQ(Player().GetUserGold(), 4000) << "What had not landed is paid at the next start";
  // The order id is remembered across the restart. The same order again must not add to the 4000.
  AndroidManager::onPurchaseSuccess("mirvo.piggybank\tORDER.7");
  EXPECT_EQ(AllGold(), 4000);
}

TEST_F(PurchaseTest, TheFirstPurchaseRowStartsTheSpecialOfferADayAfterIt) {
  Open(Platform::Ios);
  // Stores a moment 9,000,000 seconds ahead, about 104 days. The purchase must overwrite it with
  // an earlier one, a day from now, so a rule that kept the later time would fail.
  RecordManager::SaveRecord(UserData::kTable, "CanShow2GifTime", std::int64_t{kClockAtStart + 9'000'000});
  AndroidManager::onPurchaseSuccess("mirvo.ios.firstpurchase");
  const std::int64_t now = Clock::UtcMilliseconds() / 1000;
  EXPECT_EQ(RecordManager::GetLongRecord(UserData::kTable, "CanShow2GifTime", 0), now + 86400);
  EXPECT_TRUE(RecordManager::GetBoolRecord(UserData::kTable, "FirstPurchaseBonusBuy", false));
}

TEST_F(PurchaseTest, PurchasesCountTowardsBuyThreeGetOneOnlyWhileItsIconMayShow) {
  Open(Platform::Android, 5);
  // Open has stored this as claimed, so it is taken back for the count to run.
  RecordManager::SaveRecord(UserData::kTable, "s3s1_Rewarded", false);
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  EXPECT_EQ(RecordManager::GetIntRecord(UserData::kTable, "ShopBuyCount", 0), 0);

  // At level 5 the purchase was not counted; at 7 it is, and the count starts at 1 without the
  // earlier one. Once the gift is claimed the count stands still.
  Player().SetUserLevel(7);
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  EXPECT_EQ(RecordManager::GetIntRecord(UserData::kTable, "ShopBuyCount", 0), 1);
  EXPECT_THAT(Take("analytics"), Contains("GiftRush_Progress"));

  RecordManager::SaveRecord(UserData::kTable, "s3s1_Rewarded", true);
  AndroidManager::onPurchaseSuccess("mirvo.gold1");
  EXPECT_EQ(RecordManager::GetIntRecord(UserData::kTable, "ShopBuyCount", 0), 1);
}

TEST_F(PurchaseTest, AnOrderIsGrantedOnceHoweverOftenItIsDelivered) {
  Open(Platform::Android);
  // Three deliveries of ORDER.1 pay once. ORDER.2 pays again for the same product, so it is the
  // order id and not the product that is remembered.
  for (int delivery = 0; delivery < 3; ++delivery) AndroidManager::onPurchaseSuccess("mirvo.gold2\tORDER.1");
  AndroidManager::onPurchaseSuccess("mirvo.gold2\tORDER.2");
  EXPECT_EQ(AllGold(), 2 * GoldOf(Row::gold2));
}

/// Where a purchase stood when the game was killed, as the store's ledger and the grant tell it.
std::string Moment() {
  const std::vector<LedgerPurchase> held = StoreLedger::Load();
  const bool granted = AllGold() > 0;
  // An empty ledger fits both ends of a purchase, before it was made and after it was finished.
  // The gold tells them apart.
  if (held.empty()) return granted ? "granted" : "not bought";
  if (held[0].asking) return "asking";
  const std::string_view state = held[0].consumed ? "consumed" : "held";
  // "held, granted" and "consumed, granted" are absent from the sets that the test expects, so a
  // kill falling between the grant and the store's letting go would show there by name.
  return granted ? fmt::format("{}, granted", state) : std::string(state);
}

TEST_F(PurchaseTest, APurchaseKilledAtAnyFrameIsGrantedOnceIfItWasBought) {
  // The moments that the kills must hit between them. On iOS the ledger has an entry while the
  // sheet still asks, hence "asking" in place of "not bought", and there is no consuming step.
  const std::pair<Platform, std::set<std::string>> platforms[] = {
      {Platform::Android, {"not bought", "held", "consumed", "granted"}},
      {Platform::Ios, {"asking", "held", "granted"}},
  };
  for (const auto& [platform, moments] : platforms) {
    std::set<std::string> killedAt;
    // The kill moves one frame further with each pass, from 0 to 30, each time in a fresh folder.
    for (int frames = 0; frames <= 30; ++frames) {
      SCOPED_TRACE(fmt::format("{}, killed {} frames after the tap", EnumName(platform), frames));
      Open(platform);
      Ask(Row::gold3);
      // Pressed without the frames that a plain tap might run, so that the count of frames is
      // exact.
      PressBuy();
      for (int frame = 0; frame < frames; ++frame) driver->RunFrame();
      // Read before the kill, since what was bought by now decides what must be paid later.
      const std::string moment = Moment();
      killedAt.insert(moment);
      const int expected = moment == "not bought" || moment == "asking" ? 0 : GoldOf(Row::gold3);
      driver->Kill();
      Settle();
      EXPECT_EQ(Player().GetUserGold(), expected) << moment;
      EXPECT_FALSE(IOSManager::isPay.Get());
      // A second start finds nothing left to grant. A purchase that was paid but not cleared away
      // would pay again here.
      driver->Kill();
      Settle();
      EXPECT_EQ(Player().GetUserGold(), expected) << moment;
    }
    // Shows that the 31 kills covered each stage. If the flow took longer, some stages would go
    // untested and the sets would differ.
    EXPECT_EQ(killedAt, moments) << EnumName(platform);
  }
}

// The grant and the store's letting go come in one frame, so the kill between them is made by hand.
TEST_F(PurchaseTest, APurchaseStillHeldAfterItsGrantIsNotGrantedAgain) {
  for (const Platform platform : {Platform::Android, Platform::Ios}) {
    SCOPED_TRACE(EnumName(platform));
    Open(platform);
    Ask(Row::gold3);
    PressBuy();
    std::vector<LedgerPurchase> held;
    ASSERT_TRUE(driver->RunUntil([&] {
      // The gold is checked before the ledger is read again, so held keeps its state from just
      // before the grant.
      if (AllGold() > 0) return true;
      held = StoreLedger::Load();
      return false;
    }));
    ASSERT_EQ(held.size(), 1u);
    // Puts the purchase back as though the store had not let go of it. At the next start the game
    // meets an order that it has already granted, and has to clear it without paying.
    StoreLedger::Save(held);
    driver->Kill();
    Settle();
    EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold3));
  }
}

TEST_F(PurchaseTest, APurchaseCutOffOnTheSheetIsNeitherGrantedNorLeftInProgress) {
  for (const Platform platform : {Platform::Android, Platform::Ios}) {
    SCOPED_TRACE(EnumName(platform));
    Open(platform);
    Ask(Row::gold3);
    // Killed with the sheet still up. Settle then needs an empty ledger, so the unanswered
    // purchase must be cleared away at the start.
    driver->Kill();
    Settle();
    EXPECT_EQ(AllGold(), 0);
    EXPECT_FALSE(IOSManager::isPay.Get());
    // The window may not exist at all, so it is looked up before it is asked whether it is open.
    EXPECT_FALSE(UIManager::GetUI("ShopLoadingWindow") && UIManager::IsOpen(UIManager::GetUI("ShopLoadingWindow")));
    BuyOnTheSheet(Row::gold1);
    EXPECT_EQ(AllGold(), GoldOf(Row::gold1)) << "The next purchase goes through";
  }
}

TEST_F(PurchaseTest, ASecondPurchaseStartedBeforeTheFirstCoversTheShopLeavesNoBusyWindowBehind) {
  // Two taps on two rows a frame apart: the second reaches its row before the first one's busy window is up.
  for (const Platform platform : {Platform::Ios, Platform::Windows}) {
    SCOPED_TRACE(EnumName(platform));
    Open(platform);
    AndroidManager::Pay(ProductIdOf(Row::gold1), ShopType::MainShop);
    // No frame runs between the two calls, so the second finds the shop still uncovered.
    Ask(Row::gold2);
    // Whether a sheet is up is left open; if there is one, it is answered so that Settle can
    // finish.
    if (FindControl("Buy")) driver->Tap("Buy");
    Settle();
    // Waits out the busy window's own time limit before looking for it.
    driver->RunSeconds(ShopLoadingWindow::kTimeOutSeconds);
    EXPECT_THAT(OpenWindows(), Not(Contains("ShopLoadingWindow")));
    EXPECT_FALSE(IOSManager::isPay.Get());
  }
}

TEST_F(PurchaseTest, EachVerificationConsumesItsOwnPurchase) {
  Open(Platform::Android);
  // Two purchases that an earlier run bought and never saw verified: both are found at start, in one frame.
  std::vector<LedgerPurchase> bought;
  for (const Row row : {Row::gold1, Row::gold2}) {
    // Each entry gets a token and a payload of its own. If one verification consumed the other's
    // purchase, an entry would stay in the ledger and Settle would fail.
    bought.push_back({.store = "android",
                      .productId = ProductIdOf(row),
                      .orderId = "ORDER." + std::string(EnumName(row)),
                      .token = StoreLedger::NewSecret(40),
                      .payload = StoreLedger::NewSecret(12)});
  }
  StoreLedger::Save(bought);
  // The ledger is written while the game runs, so it takes a new start to find both.
  driver->Kill();
  Settle();
  EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold1) + GoldOf(Row::gold2));
}

TEST_F(PurchaseTest, APurchaseHeldAtTheStoreIsFoundWhenTheGameRegainsFocus) {
  Open(Platform::Android);
  StoreLedger::Save({{.store = "android",
                      .productId = ProductIdOf(Row::gold2),
                      .orderId = "ORDER.held",
                      .token = StoreLedger::NewSecret(40),
                      .payload = StoreLedger::NewSecret(12)}});
  // Shows that the entry is not noticed while the game simply runs on. The pause and resume after
  // it are what set off the search.
  driver->RunSeconds(1);
  EXPECT_EQ(AllGold(), 0);
  driver->SetPaused(true);
  driver->SetPaused(false);
  Settle();
  EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold2));
}

TEST_F(PurchaseTest, WhatNoStoreIssuedFailsVerificationAndGrantsNothing) {
  Open(Platform::Android);
  // The message carries a product, a token and a payload between tabs. The second one lacks a
  // part, and the two together leave a single error.
  Application::SendMessage("GoogleIAP", "JavaCallVerifityPurchase", "mirvo.gold6\tforged\tpayload");
  Application::SendMessage("GoogleIAP", "JavaCallVerifityPurchase", "mirvo.gold6\tforged");
  driver->RunSeconds(1);
  EXPECT_EQ(AllGold(), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("验证参数有误")));

  Open(Platform::Ios);
  // Opens a real purchase, so that there is one for the forged report to end.
  IOSManager::Pay(ProductIdOf(Row::gold6));
  Application::SendMessage("IOSManager", "PaySuccessReport", "forged\t1\tmirvo.ios.gold6");
  driver->RunSeconds(0.5);
  EXPECT_FALSE(IOSManager::isPay.Get()) << "A failed verification ends the purchase";
  // Both messages name a valid product, but no purchase is in progress any more, so neither may
  // grant it.
  Application::SendMessage("IOSManager", "BuyProcuctSucessCallBack", "mirvo.ios.gold6");
  Application::SendMessage("IOSManager", "Restore", "mirvo.ios.gold6");
  driver->RunSeconds(0.5);
  EXPECT_EQ(AllGold(), 0) << "Only a purchase in progress is granted";
}

TEST_F(PurchaseTest, NoTokenPayloadOrReceiptReachesTheLog) {
  std::vector<std::string> lines;
  const LogHook hook(LogHook::Hears::WhileEnabled, [&](const LogMessage& message) { lines.push_back(message.text); });
  for (const Platform platform : {Platform::Android, Platform::Ios}) {
    Open(platform);
    // Logging is on before the purchase starts, as the hook hears nothing while it is off.
    Logger::SetEnabled(true);
    Ask(Row::gold1);
    PressBuy();
    std::vector<LedgerPurchase> bought;
    ASSERT_TRUE(driver->RunUntil([&] {
      // Keeps a copy while the purchase is in the ledger, since Settle returns only when it is
      // gone, and the secrets with it. An entry that is still asking is passed over.
      bought = StoreLedger::Load();
      return !bought.empty() && !bought[0].asking;
    }));
    Settle();
    for (const std::string& secret : {bought[0].token, bought[0].payload, bought[0].receipt}) {
      // An empty text is part of every line and would fail the check, so a secret that a platform
      // leaves empty is skipped.
      if (!secret.empty()) {
        EXPECT_THAT(lines, Not(Contains(HasSubstr(secret))));
      }
    }
    // Makes sure that the purchase really went through, so the lines searched cover the whole of
    // it.
    EXPECT_EQ(Player().GetUserGold(), GoldOf(Row::gold1));
  }
}

TEST_F(PurchaseTest, TheAnswerToTrackingIsReported) {
  Open(Platform::Ios);
  // An empty id means that tracking was refused, and any text that it was allowed.
  Application::SendMessage("IOSManager", "OCCallIDFA", "");
  Application::SendMessage("IOSManager", "OCCallIDFA", "0F3A-22");
  driver->RunFrame();
  EXPECT_THAT(Take("analytics"), ElementsAre("ATT_NotToTrack", "ATT_AllowTracking"));
}

TEST_F(PurchaseTest, ThePlayerIdComesFromTheAndroidHostOnceAndIsKept) {
  Open(Platform::Android);
  const std::string id = Player().PlayerID;
  EXPECT_EQ(id.size(), 16u);
  EXPECT_TRUE(RecordManager::GetBoolRecord(UserData::kTable, "HasPlayerID", false));
  // Takes away what the host had kept, so it could not answer with the old id again. The same id
  // after the restart must come from the game's own record.
  std::filesystem::remove(device.dataFolder + "/Services/player.json");
  driver->Restart();
  EXPECT_EQ(Player().PlayerID, id) << "Once given, the id is the stored one";

  Open(Platform::Ios);
  EXPECT_EQ(Player().PlayerID, Settings::Text("player.default_id"));
}

TEST_F(PurchaseTest, TheStoresCountryIsKeptFromItsFirstReport) {
  Open(Platform::Android);
  // The first report has come in while the hub opened. A later one with another country must leave
  // the record as it is.
  const std::string first = RecordManager::GetStringRecord(UserData::kTable, "city", "");
  EXPECT_EQ(first.size(), 2u);
  Application::SendMessage("GoogleIAP", "JavaCallGetCountry", "ZZ");
  driver->RunFrame();
  EXPECT_EQ(RecordManager::GetStringRecord(UserData::kTable, "city", ""), first);
}

}  // namespace
}  // namespace mirvo
