// The offers beside the shop. The special offer runs for 48 hours once, from a day after the first-purchase offer ends
// or is bought. Buy-3-get-1 counts the store purchases from level 7, and gives its row's contents for the third, once.
// The out-of-moves special offer takes the place of the buy-moves window, once an attempt, while the profile offers it.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "level/windows/out_of_moves_window.h"
#include "meta/offers/timed_offer_window.h"
#include "profile/reward_obj.h"

namespace mirvo {

class Image;
class Text;

class SpecialOffer2Window final : public TimedOfferWindow {
 public:
  SpecialOffer2Window();

  /// Starts the 48 hours once their time has come, and whether they run.
  static bool IsCanShowIcon();
  static void StartCountdown();
  /// "47:59:59", or empty before the offer began.
  static std::string GetCountdownTime();
  /// The offer may begin a day after the first-purchase offer's seven days, unless a time was set already.
  static void FollowFirstPurchaseBonus();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  /// The templates' own price stands.
  Ref<Text> txtPrice;
  Template objProp;
  Ref<Object> propList;
  std::vector<Ref<Object>> vecRewarded;
};

class Buy3Rewarded1Window final : public UIWindowBase {
 public:
  static constexpr int kPurchases = 3;

  /// From level 7 until the reward is claimed. The grant counts purchases only then.
  static bool IsCanShowIcon();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClamClickCB();
  void OnCloseClickCB() { OnClickClose(); }
  void Claim();

  Ref<Text> txtProgress;
  Ref<Image> imgProgress;
  /// The button, whose text says "Go" to the shop or "Claim".
  Ref<Object> objClamBT;
  Template objProp;
  Ref<Object> propList;
  std::vector<Ref<Object>> vecRewarded;
  std::vector<RewardObj> reward;
  int Progress = 0;
};

class SpecialOfferWindow final : public OutOfMovesWindow {
 public:
  static inline Ref<SpecialOfferWindow> Instance;

  /// Moves were bought, so the buy-moves window need not follow.
  bool isBuyMove = false;

  void OnClickClose() override;
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  Routine ExitAnim(UIAnimCallBack animComplete) override;
  /// The profile never offers this window, and it has nothing on sale yet.
  void OnClickBuyMove() {}
};

}  // namespace mirvo
