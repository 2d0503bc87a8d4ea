// The offer for a first purchase: from level 11, for seven days after each level passed beyond the tenth, until it is
// bought. Its first check also sets when the special offer may follow, a day after these seven days.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Text;

class FirstPurchaseBonusWindow final : public UIWindowBase {
 public:
  /// The seven days begin anew.
  static void StartCountdown();
  static bool IsCanShowIcon();
  /// Starts the seven days if they never began, and whether they run.
  static bool IsCanShowWindow();
  /// "167:59:59", or empty when the offer never began.
  static std::string GetCountdownTime();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void Update() override;
  void OnBuyClickCB();
  void OnCloseClickCB() { OnClickClose(); }

  Ref<Text> txtMoney, txtCountdown;
  /// The rewards' places, each an image with a text below; those beyond the row's rewards are hidden.
  std::vector<Ref<Object>> arrRewarded;
};

/// Whether the player's level lets the first-purchase offer begin.
bool FirstPurchaseBonusOpen();

}  // namespace mirvo
