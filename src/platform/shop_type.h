// Where a purchase was started, and which id the store knows a row of the shop by.
#pragma once

#include <string>

#include "config/shop_tables.h"
#include "engine/core/enum.h"

namespace mirvo {

/// Only `WindowShop` changes what a purchase does: its gold is credited at once, with a thank-you window.
MIRVO_ENUM(ShopType, MainShop, WindowShop, SpecialOfferWindow, LimitedOfferWindow, NewYear_1, NewYear_2, NewYear_3,
           Christmas_1, Christmas_2, Christmas_3);

/// The column that holds this platform's store ids: `IosID` on iOS, `GoogleID` everywhere else.
ConfigGameShopType ProductIdColumn();
/// The store's id of a row on this platform: `IosID` on iOS, `GoogleID` everywhere else. Empty for a row that is not
/// sold.
std::string ProductIdOf(ConfigGameShopKey row);

}  // namespace mirvo
