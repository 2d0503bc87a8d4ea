// Where every sale of the shop and of the offers starts. The store knows a row by its product id on this platform, and
// the grant later reads where the sale was started.
#pragma once

#include <string_view>

#include "platform/shop_type.h"

namespace mirvo {

/// Asks the store for a product. An empty id is a row that this platform does not sell, and starts nothing: the store
/// would otherwise grant some other row for it.
void StartPurchase(std::string_view productId, ShopType where);
/// The same for a row of the shop.
void StartPurchase(ConfigGameShopKey row, ShopType where);

/// How a sale reaches the store: `AndroidManager::Pay`, unless a test watches the sales in its place. It lasts a run.
using PayCall = void (*)(std::string_view productId, ShopType where);
PayCall& ShopPayCall();

}  // namespace mirvo
