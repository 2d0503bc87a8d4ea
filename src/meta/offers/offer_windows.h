// The offers beside the shop. The special offer runs for 48 hours once, from a day after the first-purchase offer ends
// or is bought. Buy-3-get-1 counts the store purchases from level 7, and gives its row's contents for the third, once.
// The out-of-moves special offer takes the place of the buy-moves window, once an attempt, while the profile offers it.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "framework/records/stored.h"
#include "framework/ui/ui_window_base.h"
#include "profile/reward_obj.h"

namespace mirvo {

class Image;
class Text;

class SpecialOffer2Window final : public UIWindowBase {
 public:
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
  void Update() override;
  void OnBuyClickCB();
  void OnCloseClickCB() { OnClickClose(); }

  Ref<Text> txtCountdown, txtPrice;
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

class SpecialOfferWindow final : public UIWindowBase {
 public:
  static inline Ref<SpecialOfferWindow> Instance;

  /// Moves were bought, so the buy-moves window need not follow.
  bool isBuyMove = false;

  void OnClickClose() override;
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  Routine EnterAnim(UIAnimCallBack animComplete) override;
  Routine PauserAnim(UIAnimCallBack animComplete) override;
  Routine ExitAnim(UIAnimCallBack animComplete) override;
  /// The profile never offers this window, and it has nothing on sale yet.
  void OnClickBuyMove() {}

  float moveTime = 0.35f;
};

/// An offer's time left, never more than its period even when the clock was put back; empty when it never began.
std::string OfferTimeLeft(const StoredCountDown& offer);

}  // namespace mirvo
