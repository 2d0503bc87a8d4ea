#include "meta/shop/shop_rows.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(ShopPakage);
MIRVO_COMPONENT(ShopGold);

void ShopPakage::InitPakege(std::string_view /*key*/, int /*shopType*/, bool /*isShopWindow*/) {
  // TODO: show the bundle and its price.
}

void ShopGold::InitGold(std::string_view /*key*/, int /*shopType*/, bool /*isShopWindow*/) {
  // TODO: show the gold and its price.
}

}  // namespace mirvo
