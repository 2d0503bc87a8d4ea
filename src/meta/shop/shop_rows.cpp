/*
 * Turns the shop table into rows on screen. FillShopList walks the table and makes a ShopGold or
 * ShopPakage from the matching template; each then looks its row up by name, fills its texts and
 * icon, and keeps the product id for its button. A bundle also makes one ShopProp for each content
 * it lists. The shop type given at filling stays with the row and decides which place of sale a
 * click reports.
 */
#include "meta/shop/shop_rows.h"

#include <fmt/core.h>

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "meta/shop/shop_purchase.h"
#include "profile/reward_obj.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kMinutesPerHour = 60, kHalfHour = 30;

struct CornerLabel {
  std::string_view label;
  GameTextKey text;
  float fontSize;
};

/// By the row's `Label` cell. Any other text keeps the label as the template lays it out.
constexpr CornerLabel kCornerLabels[] = {
    {"1", GameTextKey::Shop_sale, 35},
    {"2", GameTextKey::Shop_mostPopular, 20},
    {"3", GameTextKey::Shop_bestValue, 25},
};

/// The boosters that a bundle lists after its infinite lives; its lives (`Prop7`) are granted but not listed.
constexpr ConfigGameShopType kListedProps[] = {ConfigGameShopType::Prop1, ConfigGameShopType::Prop2,
                                               ConfigGameShopType::Prop3, ConfigGameShopType::Prop4,
                                               ConfigGameShopType::Prop5, ConfigGameShopType::Prop6};

Sprite ShopIcon(std::string_view name) { return Sprite::Load(fmt::format("UI/ShopWindow/{}", name)); }

// Read once while the row is filled, so a row on screen keeps its badge until the list is built
// again.
bool ShowsNoAds(const DataConfigGameShop::Row& row) {
  return row.Flag(ConfigGameShopType::NoAD) && !UserData::Instance->GetNoADS();
}

// Any type other than kWindowShop counts as the main shop.
ShopType WhereSold(int shopType) { return shopType == kWindowShop ? ShopType::WindowShop : ShopType::MainShop; }

}  // namespace

MIRVO_COMPONENT(ShopGold);
MIRVO_COMPONENT(ShopPakage);
MIRVO_COMPONENT(ShopProp);

std::string LifeTimeText(int minutes) {
  // Whole hours have to be tested first: 120 also divides by 30, and would read "2.5h" below. 90
  // fails here, passes the half-hour test, and 90 / 60 = 1 gives "1.5h".
  if (minutes % kMinutesPerHour == 0) return fmt::format("{}h", minutes / kMinutesPerHour);
  if (minutes % kHalfHour == 0) return fmt::format("{}.5h", minutes / kMinutesPerHour);
  return fmt::format("{}m", minutes);
}

void FillShopList(Ref<Object> content, const Template& bundle, const Template& gold, int shopType) {
  constexpr std::string_view kBundle = "1", kGold = "2";
  const bool inShopWindow = shopType == kWindowShop;
  for (const DataConfigGameShop::Row& row : DataConfigGameShop::Instance->Rows()) {
    const std::string_view name = EnumName(row.Key());
    // Rows of any other type are passed over, so the table may hold offers that the list doesn't
    // show.
    if (row[ConfigGameShopType::Type] == kBundle) {
      bundle.Instantiate(content)->Get<ShopPakage>()->InitPakege(name, shopType, inShopWindow);
    } else if (row[ConfigGameShopType::Type] == kGold) {
      gold.Instantiate(content)->Get<ShopGold>()->InitGold(name, shopType, inShopWindow);
    }
  }
}

void ShopGold::Describe(Schema& schema) {
  MIRVO_FIELDS(goldText, priceText, icon, noADS);
  MIRVO_HANDLERS(ClickBuyGold);
}

void ShopGold::InitGold(std::string_view name, int type, bool inShopWindow) {
  shopType = type;
  isGameShopWindow = inShopWindow;
  const DataConfigGameShop::Row row = DataConfigGameShop::Instance->GetContentByKey(name);
  shop = row.Key();
  goldText->SetText(row[ConfigGameShopType::Gold]);
  priceText->SetText(row[ConfigGameShopType::Price]);
  // Empty for a row not sold on this platform; the row still shows, but its button starts nothing.
  skuID = ProductIdOf(shop);
  icon->sprite = ShopIcon(row[ConfigGameShopType::icon]);
  noADS->SetActive(ShowsNoAds(row));
}

void ShopGold::ClickBuyGold() { StartPurchase(skuID, WhereSold(shopType)); }

void ShopPakage::Describe(Schema& schema) {
  MIRVO_FIELDS(titleText, goldText, priceText, labelText, icon, noADS, labelObj, prop, props);
  MIRVO_HANDLERS(ClickBuyGold);
}

void ShopPakage::InitPakege(std::string_view name, int type, bool inShopWindow) {
  shopType = type;
  isGameShopWindow = inShopWindow;
  const DataConfigGameShop::Row row = DataConfigGameShop::Instance->GetContentByKey(name);
  shop = row.Key();
  skuID = ProductIdOf(shop);
  noADS->SetActive(ShowsNoAds(row));
  titleText->SetText(row[ConfigGameShopType::Title]);
  goldText->SetText(row[ConfigGameShopType::Gold]);
  priceText->SetText(row[ConfigGameShopType::Price]);
  icon->sprite = ShopIcon(row[ConfigGameShopType::icon]);
  ShowLabel(row[ConfigGameShopType::Label]);

  // Cells are compared as text, and exactly "0" means that the bundle has none of this content.
  if (row[ConfigGameShopType::LifeTime] != "0") InitProp(RewardObj::kInfiniteLife, row[ConfigGameShopType::LifeTime]);
  for (int index = 1; const ConfigGameShopType column : kListedProps) {
    if (row[column] != "0") InitProp(index, row[column]);
    // Counts skipped columns too, so that the number stays tied to its column: with "0" in Prop1
    // and "3" in Prop2, the only call is InitProp(2, "3").
    ++index;
  }
}

void ShopPakage::ShowLabel(std::string_view label) {
  // An empty cell hides the whole corner. "2" shows it with the most-popular text at size 20.
  labelObj->SetActive(!label.empty());
  for (const CornerLabel& corner : kCornerLabels) {
    if (corner.label != label) continue;
    labelText->SetText(GameText(corner.text));
    labelText->fontSize = corner.fontSize;
  }
}

void ShopPakage::InitProp(int index, std::string_view number) {
  const Ref<Object> entry = prop.Instantiate(props);
  // Makes the copy visible even if the template itself is kept inactive.
  entry->SetActive(true);
  entry->Get<ShopProp>()->InitProp(index, number);
}

void ShopPakage::ClickBuyGold() { StartPurchase(skuID, WhereSold(shopType)); }

void ShopProp::Describe(Schema& schema) { MIRVO_FIELDS(propIcon, propNumText); }

void ShopProp::InitProp(int index, std::string_view number) {
  // Only infinite lives are converted, from minutes to a text such as "2h"; a booster's cell is
  // shown as it stands. std::stoi throws on text that doesn't begin with a number, so the LifeTime
  // cell must hold one.
  propNumText->SetText(index == RewardObj::kInfiniteLife ? LifeTimeText(std::stoi(std::string(number)))
                                                         : std::string(number));
  // The same index picks the picture, so the order of kListedProps has to agree with the reward
  // numbers that RewardObj uses.
  propIcon->sprite = RewardObj::Icon(index);
}

}  // namespace mirvo
