// The windows that introduce boosters: one presents each booster of the level's bar, and an overlay points at the three
// slots of the play window.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;
class Text;

/// Gives its boosters as it opens, so they are the player's however it is left.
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
