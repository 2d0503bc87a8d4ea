/*
 * Runs in three awaited stages, pop, lift and flight, and owns the icon's end.
 */
#include "level/windows/reward_flight.h"

#include "engine/render/image.h"
#include "engine/tween/tween.h"
#include "framework/effects.h"
#include "profile/reward_obj.h"

namespace mirvo {

Routine FlyReward(Ref<Object> icon, int rewardID, Vec2 target, float speed) {
  const Vec2 start = icon->Position();
  icon->Get<Image>()->sprite = RewardObj::Icon(rewardID);
  icon->SetScale(0.3f);
  Tween::ScaleSteps(icon, {{1.44f, 0.15f}, {1.08f, 0.12f}, {1.32f, 0.1f}, {1.2f, 0.1f}});
  SpawnEffect("FXPre/UI/fx_icon_reward_daoju_light/fx_icon_reward_daoju_light", icon->Parent(), 1.2f)
      ->SetPosition(start);
  // The pop takes 0.47 seconds, so the icon rests for 0.2 before it lifts.
  co_await Seconds(0.67f);

  const float seconds = Distance(start, target) / speed;
  Tween::Move(icon, start + Vec2(0, 0.5f), 0.2f);
  // At a distance of 6 and speed 10 the flight takes 0.6 seconds: growth ends after 0.5, just as
  // the delayed shrinking begins.
  Tween::Scale(icon, 1.44f, 0.2f + seconds / 2);
  co_await Seconds(0.2f);

  Tween::Scale(icon, 0.48f, seconds / 2).Delay(seconds / 2).Ease(Ease::InCubic);
  co_await Tween::Move(icon, target, seconds).Ease(Ease::InCubic);
  if (icon) icon->Destroy();
}

}  // namespace mirvo
