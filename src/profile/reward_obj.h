// A reward as the whole game passes it around: an id and an amount. Ids 1 to 6 are the boosters.
#pragma once

#include <fmt/core.h>

#include "engine/assets/sprite.h"

namespace mirvo {

struct RewardObj {
  /// Its amount is minutes.
  static constexpr int kInfiniteLife = 0;
  static constexpr int kLives = 7;
  static constexpr int kGold = 8;

  static Sprite Icon(int rewardID) { return Sprite::Load(fmt::format("Prop/target_icon_{}a", rewardID)); }

  int rewardID = 0;
  int rewardNum = 0;

  bool IsGold() const { return rewardID == kGold; }
};

}  // namespace mirvo
