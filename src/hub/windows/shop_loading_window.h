// Covers the screen while a purchase or a request to the cloud is under way. Whoever starts the slow thing opens it,
// and whoever hears the result closes it.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class ShopLoadingWindow final : public UIWindowBase {
 public:
  static constexpr float kTimeOutSeconds = 15;

  /// In `kTimeOutSeconds` of game time, closes whatever busy window is on top then, so that a request that never
  /// answers leaves the screen free. The timer is not stopped by the answer.
  static void CloseAfterTimeOut();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<Object> loading;
};

}  // namespace mirvo
