// What an offer's row of the shop table holds, as the offers' windows list it: its gold, then its boosters and lives.
#pragma once

#include <vector>

#include "config/shop_tables.h"
#include "engine/assets/template.h"
#include "engine/scene/object.h"
#include "profile/reward_obj.h"

namespace mirvo {

/// The row's gold unless there is none, then each of `Prop1` to `Prop7` that is not "0". Infinite lives are never
/// listed.
std::vector<RewardObj> OfferRewards(ConfigGameShopKey key);

/// Gives an entry, which holds an image named "Icon" and a text, the reward's icon and "x" and its amount.
void ShowOfferReward(Ref<Object> entry, const RewardObj& reward);

/// Makes an entry of `entry` under `parent` for each reward of the row, which stay from one opening to the next.
std::vector<Ref<Object>> MakeOfferRewards(ConfigGameShopKey row, const Template& entry, Ref<Object> parent);

}  // namespace mirvo
