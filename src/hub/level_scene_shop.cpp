// The list on the hub's shop page: a row for each bundle and each pack of gold, in the order of their table.
#include "config/shop_tables.h"
#include "engine/assets/template.h"
#include "engine/scene/schema.h"
#include "meta/shop/shop_rows.h"

namespace mirvo {
namespace {

class LevelSceneShop final : public Component {
  void Describe(Schema& schema) override { MIRVO_FIELDS(shopPakege, shopGold); }

  void Start() override {
    constexpr int kHubShop = 1;
    for (const std::string_view key : EnumNames<ConfigGameShopKey>()) {
      const int type = DataConfigGameShop::Instance->Int(key, ConfigGameShopType::Type);
      if (type == 1) shopPakege.Instantiate(object)->Get<ShopPakage>()->InitPakege(key, kHubShop, false);
      if (type == 2) shopGold.Instantiate(object)->Get<ShopGold>()->InitGold(key, kHubShop, false);
    }
  }

  Template shopPakege, shopGold;
};

}  // namespace

MIRVO_COMPONENT(LevelSceneShop);

}  // namespace mirvo
