// The three slots in which the player picks the boosters that a level starts with.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/object.h"

namespace mirvo {

class Image;
class Text;

class SelectProp : public Component {
 public:
  void InitPropByID(int id);
  void Refresh();
  void Describe(Schema& schema) override;

 private:
  /// Picks or unpicks the booster or, when the player has none, offers to buy it.
  void Select_Prop();

  int propID = 0;
  Ref<Text> propNum;
  /// Says at which level the boosters come.
  Ref<Text> lockText;
  Ref<Image> propIcon, btnImage;
  Ref<Object> propNumBadge, propAddIcon, propSelectIcon, unlockObj, lockObj;
  Sprite propNoneSprite, propSelectSprite;
};

class WindowCreateProp : public Component {
 public:
  /// Builds the slots of boosters 1 to 3, unless a former opening of the window has.
  void InitProp1_3();
  void UpProp();
  void Describe(Schema& schema) override;

 private:
  /// What the slots are copied from.
  Ref<SelectProp> selectProp;
  std::vector<Ref<SelectProp>> props;
};

}  // namespace mirvo
