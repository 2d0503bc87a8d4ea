// The offer for a first purchase: from level 11, for seven days after each level passed beyond the tenth, until it is
// bought. Its first check also sets when the special offer may follow, a day after these seven days.
#pragma once

#include <string>
#include <vector>

#include "meta/offers/timed_offer_window.h"

namespace mirvo {

class FirstPurchaseBonusWindow final : public TimedOfferWindow {
 public:
  FirstPurchaseBonusWindow();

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

  Ref<Text> txtMoney;
  /// The rewards' places, each an image with a text below; those beyond the row's rewards are hidden.
  std::vector<Ref<Object>> arrRewarded;
};

}  // namespace mirvo
