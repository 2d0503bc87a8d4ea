// The list on the hub's shop page: a row for each bundle and each pack of gold, in the order of their table.
#include "engine/assets/template.h"
#include "engine/scene/schema.h"
#include "meta/shop/shop_rows.h"

namespace mirvo {
namespace {

class LevelSceneShop final : public Component {
  void Describe(Schema& schema) override { MIRVO_FIELDS(shopPakege, shopGold); }

  void Start() override { FillShopList(object, shopPakege, shopGold, kHubShop); }

  Template shopPakege, shopGold;
};

}  // namespace

MIRVO_COMPONENT(LevelSceneShop);

}  // namespace mirvo
