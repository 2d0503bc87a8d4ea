/*
 * Shows and sells a timed offer: Update writes the text that OfferTimeLeft makes from the
 * countdown, and the buy button passes the row to StartPurchase and closes the window without
 * waiting for a result.
 */
#include "meta/offers/timed_offer_window.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "meta/shop/shop_purchase.h"

namespace mirvo {

std::string OfferTimeLeft(const StoredCountDown& offer) {
  if (!offer.Find()) return {};
  // With a period of two days, a clock put back by one day would otherwise show three days left.
  return CountDownTimerManager::SecondsToHMS(std::min(offer.SecondsLeft(), offer.period));
}

void TimedOfferWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(txtCountdown);
  MIRVO_HANDLERS(OnBuyClickCB, OnCloseClickCB);
}

void TimedOfferWindow::Update() {
  txtCountdown->SetText(GameText(GameTextKey::Offer_timeLeft, {OfferTimeLeft(countdown_)}));
}

void TimedOfferWindow::OnBuyClickCB() {
  if (windowStatus != WindowStatus::Open) return;
  StartPurchase(row_, ShopType::MainShop);
  OnClickClose();
}

}  // namespace mirvo
