// What is for sale, for money and for gold.
#pragma once

#include "config/game_table.h"

namespace mirvo {

MIRVO_ENUM(ConfigGameShopKey, shop1, shop2, shop3, shop4, shop5, shop6, gold1, gold2, gold3, gold4, gold5, gold6,
           PiggyBank, FirstPurchase, SpecialOffer, s3s1);
MIRVO_ENUM(ConfigGameShopType, ID, Type, Gold, LifeTime, Prop1, Prop2, Prop3, Prop4, Prop5, Prop6, Prop7, NoAD, Price,
           Label, Title, icon, GoogleID, IosID);
/// Bundles, gold and offers. `LifeTime` is minutes of infinite lives, `Prop1` to `Prop6` count boosters, `Prop7` lives.
class DataConfigGameShop : public GameTable<DataConfigGameShop, ConfigGameShopKey, ConfigGameShopType> {};

MIRVO_ENUM(ConfigBuyPropKey, A1, A2, A3, A4, A5, A6);
MIRVO_ENUM(ConfigBuyPropType, PropID, Price1, Price3, Price9);
/// The gold that 1, 3 and 9 of each booster cost.
class DataConfigBuyProp : public GameTable<DataConfigBuyProp, ConfigBuyPropKey, ConfigBuyPropType> {};

}  // namespace mirvo
