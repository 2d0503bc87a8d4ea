// The hub's three questions to the player: to rate the game, to update it, and whether to quit.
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

class LevelSceneExitGameWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void ExitGame();
};

}  // namespace mirvo
