// The icons at the sides of the main page: each shows while its event is on, and opens its window.
#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace mirvo {

class Skeleton;
class Text;

class LevelSceneActivity final : public Component {
 public:
  static inline Ref<LevelSceneActivity> Instance;

  void UpdateActivity();
  /// Whichever of the two icons stands for it now.
  Ref<Object> KeyChestIcon() const;
  Ref<Skeleton> PiggyBank() const;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override;
  void UpdateKeyChest();
  void UpdatePiggyBank();
  void UpdateFreeRewards();

  void ClickJinzhu();
  void ClickSignin();
  void ClickXianshi();
  void ClickLiansheng();
  void ClickADS();
  void ClickDifficultLevel();
  void ClickFacebookLike();

  Ref<Object> jinzhuObj, jinzhuFullObj, signinObj, xianshibaoxiangObj, xianshibaoxiangOpenObj, lianshengObj;
  Ref<Object> adsWindowBtn, adsWindowTip, adsTimeObj, facebookLikeBtn, developerButtons;
  Ref<Text> jinzhuGoldText, xianshibaoxiangTimeText, adsTimeText;
  Ref<Skeleton> jinzhuAnimation, jinzhuFullAnimation;
};

}  // namespace mirvo
