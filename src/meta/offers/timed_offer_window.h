// The base of an offer that sells one row of the shop for as long as its countdown runs: the welcome gift for a first
// purchase and the special offer. It writes the time left every frame, and its buy button asks the store for the row.
#pragma once

#include <string>

#include "config/shop_tables.h"
#include "framework/records/stored.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Text;

class TimedOfferWindow : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 protected:
  TimedOfferWindow(ConfigGameShopKey row, const StoredCountDown& countdown) : row_(row), countdown_(countdown) {}

  void OnOpen() override { Update(); }
  void Update() override;

  ConfigGameShopKey Row() const { return row_; }

 private:
  void OnBuyClickCB();
  void OnCloseClickCB() { OnClickClose(); }

  Ref<Text> txtCountdown;
  ConfigGameShopKey row_;
  const StoredCountDown& countdown_;
};

/// An offer's time left, never more than its period even when the clock was put back; empty when it never began.
std::string OfferTimeLeft(const StoredCountDown& offer);

}  // namespace mirvo
