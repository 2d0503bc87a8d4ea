#include "hub/level_scene_fx.h"

#include "profile/user_data.h"

namespace mirvo {

void LevelSceneFX::AddGold(int gold, bool /*openRateUs*/) {
  // TODO: fly coins to the counter, and credit each as it lands.
  UserData::Instance->AddUserGold(gold);
}

void LevelSceneFX::GiveProps(std::span<const RewardObj>, int /*type*/, Ref<Object>, Ref<Object>) {
  // TODO: fly the icons.
}

}  // namespace mirvo
