// The icons at the sides of the main page: each shows while its event is on, and opens its window.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

class Image;
class Skeleton;
class Text;

class LevelSceneActivity final : public Component {
 public:
  static inline Ref<LevelSceneActivity> Instance;

  void UpdateActivity();
  /// The icon of buy-3-get-1, which changes only with a purchase.
  void SetM3S1State();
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

  void OnClick买三送一();
  void OnClick首充();
  void OnClick首充过时();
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
  Ref<Object> objM3S1, objFirstPurchaseBonus, objSpecialOffer2;
  Ref<Text> txtFirstPurchaseBonusTime, txtSpecialOffer2Time;
  Ref<Image> m3s1Fill;
  /// The purchases made towards the gift, over its bar.
  Ref<Text> m3s1Count;
  Ref<Skeleton> m3s1Animation;
};

}  // namespace mirvo
