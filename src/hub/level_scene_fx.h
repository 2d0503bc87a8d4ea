// The hub's reward flights.
#pragma once

#include <span>

#include "engine/scene/object.h"
#include "profile/reward_obj.h"

namespace mirvo {

class LevelSceneFX : public Component {
 public:
  /// The one way to pay gold on the hub. Without a hub it is credited at once.
  static void AddGold(int gold, bool openRateUs);
  /// Only shows the rewards; the caller has granted them.
  static void GiveProps(std::span<const RewardObj> reward, int type, Ref<Object> endObj = {},
                        Ref<Object> fxParent = {});
};

}  // namespace mirvo
