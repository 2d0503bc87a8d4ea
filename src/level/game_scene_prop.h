// The bar of the three boosters that the player uses on the board: 4 the hammer, 5 the brush for a column, and 6 the
// glove for a row. A tap on a button selects it, and a tap on a piece then applies it.
#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/scene/object.h"

namespace mirvo {

class Candy;
class Image;
class Text;

/// The looks of one booster in the bar.
class BoosterButton final : public Component {
 public:
  Ref<Object> PropLock, PropUnLock;
  /// The mark of the level on which the booster costs nothing.
  Ref<Object> PropUnLock2;
  Ref<Object> propNumObj, propAdd, propSelectObj;
  Ref<Text> propNum;
  /// Says at which level the booster comes.
  Ref<Text> lockText;

  void SetOrder(int order) const;
  void Describe(Schema& schema) override;
};

class GameSceneProp : public Component {
 public:
  static constexpr int kHammer = 4, kBrush = 5, kGlove = 6;

  static inline Ref<GameSceneProp> Instance;

  /// A booster is selected, so the board hands its frames to `UseProp` instead of the swap input.
  bool selectProp = false;

  Ref<BoosterButton> ButtonOf(int id) const { return buttons.at(static_cast<std::size_t>(id - kHammer)); }
  void Refresh();
  void UseProp();
  void SetDebug(bool isShow) { debugObj->SetActive(isShow); }

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override;

  void OnClickProp4() { OnClickProp(kHammer); }
  void OnClickProp5() { OnClickProp(kBrush); }
  void OnClickProp6() { OnClickProp(kGlove); }
  void OnClickProp(int id);
  /// Pays for the selected booster and uses it on `candy`.
  void UseOn(Ref<Candy> candy);
  static bool CanClickProp();
  void Select(int id);
  void Deselect();
  void ShowPorpTip(int propid);
  void HidePropTip();

  void UseProp4(Ref<Candy> candy);
  Routine RemoveCandy(Ref<Candy> candy);
  /// `iDir` is 1 for the column and 2 for the row.
  void UseProp5(Ref<Candy> candy, int iDir);
  void Consume(int id);

  std::vector<Ref<BoosterButton>> buttons;
  Ref<Object> propMask, propTip, debugObj;
  Ref<Image> propTipIcon;
  Ref<Text> propTipTitle, propTipText;
  Template prop4FXObj, prop5FXObj, prop5FXObj_2;

  /// The selected booster, while `selectProp`.
  int selected_ = 0;
  /// The hammer is on its way down. The other two are done as soon as they are applied.
  bool inUseProp4 = false;
};

}  // namespace mirvo
