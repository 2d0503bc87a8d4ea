// The windows that introduce boosters: one presents each booster of the level's bar, and an overlay points at the three
// slots of the play window.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;
class Text;
class UserData;

/// Gives the boosters that passing the player's level unlocks, if it unlocks any. The win that passes the level calls
/// it in its own save, so that the gift is the player's however the hub's arrival is cut short, and given once.
void GiveUnlockGift(UserData& player);

/// Presents the booster that the level just passed unlocked, whose gift the win has given already.
class PropUnlockWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClickClaim();

  Ref<Image> propIcon;
  Ref<Text> PropUnlock_title, PropUnlock_info_text, PropUnlock_info_name_text;
};

class PropUnlock2Window final : public UIStillWindow {
 public:
  void OnClickClose() override;
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  /// Dims everything but the slots.
  Ref<Object> maskBG;
};

}  // namespace mirvo
