/*
 * Fills shop rows by their keys, opens the shop window, and checks which texts and badges show and
 * which product id a tap sells. The ShopTest fixture puts RecordSale in the place of the pay call,
 * so a sale ends in the list behind Sales() and no store is reached. Each ShopTest calls Start
 * first, which boots an empty scene and clears that list, then spawns rows, opens windows or
 * starts purchases. What a row shows is gathered by walking its active objects.
 */
#include "meta/shop/shop_rows.h"

#include "engine/text/text.h"
#include "meta/shop/game_shop_window.h"
#include "meta/shop/shop_purchase.h"
#include "support/lone_window_test.h"

namespace mirvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Pair;

/// The sales that reached the store, in place of the store.
std::vector<std::pair<std::string, ShopType>>& Sales() {
  // The list outlives a single test, which is why Start clears it.
  static std::vector<std::pair<std::string, ShopType>> sales;
  return sales;
}

void RecordSale(std::string_view productId, ShopType where) { Sales().emplace_back(productId, where); }

// Stops at an inactive object, so the texts of a hidden branch are left out even where the
// children themselves are active. A parent's text comes before its children's.
void CollectTexts(const Object& object, std::vector<std::string>& texts) {
  if (!object.IsActive()) return;
  if (const Ref<Text> text = object.Get<Text>()) texts.push_back(text->GetText());
  for (const Ref<Object>& child : object.Children()) CollectTexts(*child, texts);
}

std::vector<std::string> TextsOf(const Component& row) {
  std::vector<std::string> texts;
  CollectTexts(*row.object, texts);
  return texts;
}

bool ShowsNoAdsBadge(const Component& row) { return row.object->Descendant("NoAds")->IsActive(); }

class ShopTest : public DriverTest {
 protected:
  // The platform is set before the boot, so that the game starts on it. May be called again within
  // a test: each call empties the sales, and the expected list then holds those of the latest
  // start alone.
  void Start(Platform platform = Platform::Android) {
    device.platform = platform;
    DriverTest::Start("Empty");
    Sales().clear();
    ShopPayCall() = &RecordSale;
  }

  template <class Row>
  Ref<Row> Spawn(std::string_view path) {
    // The path picks what is spawned, but the row is then looked up by its type. An earlier row of
    // the same type should be gone by then, or the lookup may answer with that one.
    Do(fmt::format("spawn {}", path));
    return Object::FindComponent<Row>();
  }
};

TEST(LifeTimeTextTest, NamesHalfHoursAndWholeHoursAndMinutesForTheRest) {
  for (const auto& [minutes, text] : {std::pair{30, "0.5h"}, {60, "1h"}, {90, "1.5h"}, {45, "45m"}, {1440, "24h"}}) {
    EXPECT_EQ(LifeTimeText(minutes), text) << minutes;
  }
}

TEST_F(ShopTest, ABundleShowsItsRowWithAContentForEachCountThatIsNotNought) {
  Start();
  const Ref<ShopPakage> bundle = Spawn<ShopPakage>("UI/Shop/ShopPakage");
  bundle->InitPakege("shop1", kHubShop, false);
  // Infinite lives first, then the three boosters that the row holds; its hammer, brush and glove are "0".
  EXPECT_THAT(TextsOf(*bundle), IsSupersetOf({"Taster Bag", "1500", "$2.99", "Sale", "1h"}));
  // Whole texts are compared, so the "1h" of the lives is not counted among the three.
  EXPECT_EQ(std::ranges::count(TextsOf(*bundle), "1"), 3);
  EXPECT_FALSE(ShowsNoAdsBadge(*bundle));
}

TEST_F(ShopTest, ABundleListsNoLivesAndLabelsByItsRow) {
  Start();
  for (const auto& [row, label] : {std::pair{"shop3", "Most\nPopular"}, {"shop6", "Best\nValue"}}) {
    const Ref<ShopPakage> bundle = Spawn<ShopPakage>("UI/Shop/ShopPakage");
    bundle->InitPakege(row, kHubShop, false);
    EXPECT_THAT(TextsOf(*bundle), Contains(label)) << row;
    EXPECT_EQ(bundle->object->Descendant("Props")->ChildCount(), 7) << "lives and six boosters, never Prop7";
    EXPECT_TRUE(ShowsNoAdsBadge(*bundle));
    // Makes way for the next Spawn, which finds its row by type; the wait gives the destruction
    // time to happen.
    bundle->object->Destroy();
    Do("wait 0.1");
  }
  const Ref<ShopPakage> plain = Spawn<ShopPakage>("UI/Shop/ShopPakage");
  plain->InitPakege("shop2", kHubShop, false);
  EXPECT_FALSE(plain->object->Descendant("Label")->IsActive()) << "an empty Label hides the label";
}

TEST_F(ShopTest, TheNoAdsBadgeGoesFromRowsFilledAfterItsPurchase) {
  Start();
  const Ref<ShopGold> before = Spawn<ShopGold>("UI/Shop/ShopGold");
  before->InitGold("gold2", kHubShop, false);
  ASSERT_TRUE(ShowsNoAdsBadge(*before));
  UserData::Instance->SetNoADS();
  // The badge is settled when the row is filled, so the purchase shows after the second InitGold
  // and not before.
  EXPECT_TRUE(ShowsNoAdsBadge(*before)) << "a row keeps what it was filled with";
  before->InitGold("gold2", kHubShop, false);
  EXPECT_FALSE(ShowsNoAdsBadge(*before));
  EXPECT_THAT(TextsOf(*before), IsSupersetOf({"5000", "$7.99"}));
}

TEST_F(ShopTest, ABuyButtonSellsItsRowsProductIdOnThisPlatform) {
  for (const auto& [platform, id] : {std::pair{Platform::Android, "mirvo.gold3"},
                                     {Platform::Ios, "mirvo.ios.gold3"},
                                     {Platform::Editor, "mirvo.gold3"},
                                     {Platform::Other, "mirvo.gold3"}}) {
    Start(platform);
    Spawn<ShopGold>("UI/Shop/ShopGold")->InitGold("gold3", kHubShop, false);
    Do("tap ClickBuyGold");
    EXPECT_THAT(Sales(), ElementsAre(Pair(id, ShopType::MainShop))) << EnumName(platform);
  }
}

TEST_F(ShopTest, TheShopWindowListsEveryBundleAndPackOnceAtEachOpeningAndSellsFromTheWindow) {
  Start();
  // The second opening would show rows added on top of those from the first: 24 children in place
  // of 12.
  for (int opening = 0; opening < 2; ++opening) {
    UIManager::OpenUIWindow<GameShopWindow>();
    driver->RunSeconds(1);
    const Ref<Object> list = UIManager::GetUI<GameShopWindow>()->object->Descendant("List");
    EXPECT_EQ(list->ChildCount(), 12) << "six bundles and six packs, at opening " << opening;
    // The list holds many buy buttons; the sales below show that the tap lands on shop1 at both
    // openings.
    Do("tap ClickBuyGold");
    Do("tap OnClickClose");
    driver->RunSeconds(1);
  }
  EXPECT_THAT(Sales(),
              ElementsAre(Pair("mirvo.shop1", ShopType::WindowShop), Pair("mirvo.shop1", ShopType::WindowShop)));
}

TEST_F(ShopTest, TheShopWindowStaysInViewUnderAWindowAboveIt) {
  Start();
  const Ref<GameShopWindow> shop = UIManager::OpenUIWindow<GameShopWindow>();
  driver->RunSeconds(1);
  UIManager::OpenUIWindow("PurchaseWindow");
  driver->RunSeconds(1);
  EXPECT_TRUE(shop->object->IsActive());
  Do("tap Continue");
  Do("until no-window PurchaseWindow");
  EXPECT_TRUE(shop->object->IsActive());
  EXPECT_EQ(shop->windowStatus, WindowStatus::Open);
  Do("tap ClickBuyGold");
  EXPECT_THAT(Sales(), ElementsAre(Pair("mirvo.shop1", ShopType::WindowShop)));
}

TEST_F(ShopTest, ARowWithoutAProductIdStartsNoPurchase) {
  Start();
  // Two of the three calls must leave no trace: a row without an id, given by its key, and an
  // empty id given as text. The gold1 sale shows that the recorder was listening.
  StartPurchase(ConfigGameShopKey::s3s1, ShopType::MainShop);
  StartPurchase("", ShopType::WindowShop);
  StartPurchase(ConfigGameShopKey::gold1, ShopType::MainShop);
  EXPECT_THAT(Sales(), ElementsAre(Pair("mirvo.gold1", ShopType::MainShop)));
}

using PurchaseWindowTest = LoneWindowTest;

TEST_F(PurchaseWindowTest, ThanksInTheGamesOwnWordsAndCloses) {
  Open("PurchaseWindow");
  EXPECT_THAT(TextsOnScreen(),
              IsSupersetOf({"Thank You!", "Your purchase is complete. Enjoy your treats!", "Continue"}));
  Do("tap Continue");
  Do("until no-window PurchaseWindow");
}

}  // namespace
}  // namespace mirvo
