/*
 * Passes a sale on through a replaceable function pointer: the overload for a row finds its
 * product id and calls the other, which alone tests for an empty id.
 */
#include "meta/shop/shop_purchase.h"

#include "engine/core/per_run.h"
#include "platform/android_manager.h"

namespace mirvo {
namespace {

struct PayCallOfRun {
  PayCall call = &AndroidManager::Pay;
};

}  // namespace

PayCall& ShopPayCall() { return PerRun<PayCallOfRun>().call; }

void StartPurchase(std::string_view productId, ShopType where) {
  if (!productId.empty()) ShopPayCall()(productId, where);
}

void StartPurchase(ConfigGameShopKey row, ShopType where) { StartPurchase(ProductIdOf(row), where); }

}  // namespace mirvo
