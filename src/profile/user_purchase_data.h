// What the player has spent, and the daily gift bag that is chosen to suit that and the player's wealth.
#pragma once

#include "framework/singleton.h"

namespace mirvo {

class UserPurchaseData : public Singleton<UserPurchaseData> {
 public:
  // Gift bags have ids from 1 to 6; today's may also be one of these.
  static constexpr int kNotChosen = 0;
  static constexpr int kNoneLeft = -1;

  /// The sum of all prices paid.
  float GetPurchaseNum() const;
  void AddPurchaseNum(float num);
  /// A single purchase has cost more than 10.
  bool GetPurchase10Above() const;
  void SetPurchase10Above();

  int GetTodayWinNum() const;
  void AddTodayWinNum();
  int GetTodayTipNum() const;
  void AddTodayTipNum();

  bool GetTodayBuyGiftBag() const;
  void SetTodayBuyGiftBag(bool isBuy);
  bool GetBuyGiftBagByID(int id) const;
  /// The bag is never offered again, and no other is today.
  void SetBuyGiftBagByID(int id);
  /// The bag offered last.
  int GetNowGiftBagID() const;
  void SetNowGiftBagID(int id);
  int GetTodayGiftBagID() const;
  void SetTodayGiftBagID(int id);

  /// Today's bag, chosen by the first call of the day. When none is left, that call answers `kNotChosen` and later
  /// ones `kNoneLeft`.
  int GetGiftBagID();
  bool GetTodyGiftBagOpen();
};

}  // namespace mirvo
