// The hub's two requests to the player: to rate the game, and to update it.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class RateUsWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnClickRateUs();
};

class UpdateVersionTipsWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnClickAgree();
};

}  // namespace mirvo
