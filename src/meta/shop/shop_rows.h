// The rows of the shop, the same on the hub's page and in the shop window: a bundle with its contents, or a pack of
// gold. Each is filled once from its row of the shop table, and its button sells that row.
#pragma once

#include <string>
#include <string_view>

#include "config/shop_tables.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace mirvo {

class Image;
class Text;

/// The page of the hub fills its rows with 1, the shop window with 2, which has the grant credit the gold at once.
inline constexpr int kHubShop = 1;
inline constexpr int kWindowShop = 2;

class ShopGold final : public Component {
 public:
  void InitGold(std::string_view name, int type, bool inShopWindow);

  void Describe(Schema& schema) override;

 private:
  void ClickBuyGold();

  Ref<Text> goldText, priceText;
  Ref<Image> icon;
  /// Shows when the row ends the advertisements and the player has not bought that yet.
  Ref<Object> noADS;
  ConfigGameShopKey shop{};
  std::string skuID;
  int shopType = kHubShop;
  bool isGameShopWindow = false;
};

class ShopPakage final : public Component {
 public:
  void InitPakege(std::string_view name, int type, bool inShopWindow);
  /// Adds one content: 0 is minutes of infinite lives, 1 to 6 a count of boosters.
  void InitProp(int index, std::string_view number);

  void Describe(Schema& schema) override;

 private:
  void ClickBuyGold();
  void ShowLabel(std::string_view label);

  Ref<Text> titleText, goldText, priceText, labelText;
  Ref<Image> icon;
  Ref<Object> noADS, labelObj;
  /// One content, made under `props`.
  Template prop;
  Ref<Object> props;
  ConfigGameShopKey shop{};
  std::string skuID;
  int shopType = kHubShop;
  bool isGameShopWindow = false;
};

/// One content of a bundle: its picture and how much of it.
class ShopProp final : public Component {
 public:
  void InitProp(int index, std::string_view number);

  void Describe(Schema& schema) override;

 private:
  Ref<Image> propIcon;
  Ref<Text> propNumText;
};

/// Makes a row under `content` for each bundle and each pack of gold of the shop table, in its order. `shopType` is
/// `kHubShop` or `kWindowShop`.
void FillShopList(Ref<Object> content, const Template& bundle, const Template& gold, int shopType);

/// How a bundle names its minutes of infinite lives: "0.5h", "2h", "1.5h", and "45m" for what is no half hour.
std::string LifeTimeText(int minutes);

}  // namespace mirvo
