// The thanks for a purchase whose gold is credited at once, in the shop window or during a level, in place of the coins
// that fly in on the hub. The grant has added the gold already; the window only says so.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Text;

class PurchaseWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<Text> Purchase_title, Purchase_info, Purchase_btn;
};

}  // namespace mirvo
