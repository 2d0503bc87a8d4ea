// The piggy bank: the window that shows and sells it, and the one that breaks it open once it is bought.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Skeleton;
class Text;

class JinzhuWindow : public UIStillWindow {
 public:
  /// Starts the purchase; its outcome comes back through the purchase grant, which opens `JinzhuEndWindow`.
  void BuyJinzhu();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClose() override;
  /// The button that stands in for the buy button while the piggy bank holds too little.
  void OnClickNotFull();

  Ref<Object> jinzhuObj;
  Ref<Text> jinzhuText, jinzhuBtnText, jinzhuBtnText2;
  Ref<Object> jinzhuBuyBtn, jinzhuBuyBtn2;
  Ref<Skeleton> jinzhuAnimation;
  Ref<Object> jinzhuObj2;
  Ref<Text> Jinzhu_info;
  Ref<Object> noADS;
};

class JinzhuEndWindow : public UIStillWindow {
 public:
  /// The piggy bank's gold, which the purchase has already made paid gold owed to the player
  /// (`UserData::OwePaidGold`). It flies to the purse once the piggy has broken open.
  void SetPaidGold(int gold);

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClose() override;
  /// A scene change hides the window without closing it.
  void OnDisable() override;

  void Burst();
  void OnBroken();
  /// Gold still owed when the flight never started is paid at once: none of it may wait for a later start.
  void PayNow();

  Ref<Object> jinzhuObj, jinzhuBoom;
  Ref<Skeleton> jinzhuAnimation;
  Ref<Object> jinzhuObj2;
  /// Owed to the player and not yet handed to a flight.
  int paidGold_ = 0;
};

}  // namespace mirvo
