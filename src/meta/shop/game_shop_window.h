// The shop as a window, which opens wherever the player is short of gold: buying moves or a booster, lives, or a team.
// It lists the bundles and the packs of gold anew at each opening, and what it sells is credited at once. It comes and
// goes without an animation, and stays in view under a window that opens above it.
#pragma once

#include "engine/assets/template.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class ScrollView;

class GameShopWindow final : public UIStillWindow {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Template shopPakege, shopGold;
  /// Where the rows go, in a list that scrolls.
  Ref<Object> shopList;
  Ref<ScrollView> scrollView;
};

/// Whether the player has that much gold. If not, the shop opens.
bool AffordsOrShops(int price);

}  // namespace mirvo
