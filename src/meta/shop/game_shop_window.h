// The shop as a window, which opens wherever the player is short of gold: buying moves or a booster, lives, or a team.
// It lists the bundles and the packs of gold anew at each opening, and what it sells is credited at once.
#pragma once

#include "engine/assets/template.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class ScrollView;

class GameShopWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  Routine EnterAnim(UIAnimCallBack animComplete) override { return CompleteAtOnce(std::move(animComplete)); }

  Template shopPakege, shopGold;
  /// Where the rows go, in a list that scrolls.
  Ref<Object> shopList;
  Ref<ScrollView> scrollView;
};

/// Whether the player has that much gold. If not, the shop opens.
bool AffordsOrShops(int price);

}  // namespace mirvo
