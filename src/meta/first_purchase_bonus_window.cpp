#include "meta/first_purchase_bonus_window.h"

#include "framework/records/stored.h"

namespace mirvo {
namespace {

const StoredCountDown kOffer{"FirstPurchaseBonus", 7 * kSecondsPerDay};

}  // namespace

void FirstPurchaseBonusWindow::StartCountdown() { kOffer.Restart(); }

}  // namespace mirvo
