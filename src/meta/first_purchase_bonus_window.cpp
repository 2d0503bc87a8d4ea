/*
 * Decides when the first-purchase offer may appear and fills its window from the shop table. The
 * static checks share one stored countdown and one stored bought flag, and asking whether the
 * window can show is also what starts the countdown.
 */
#include "meta/first_purchase_bonus_window.h"

#include "engine/core/logger.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "meta/offers/offer_rewards.h"
#include "meta/offers/offer_windows.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kFromLevel = 11;

const StoredCountDown kOffer{"FirstPurchaseBonus", 7 * kSecondsPerDay};
const Stored<bool> kBought{UserData::kTable, "FirstPurchaseBonusBuy"};

bool LevelOpensOffer() { return UserData::Instance->GetUserLevel() >= kFromLevel; }

}  // namespace

MIRVO_COMPONENT(FirstPurchaseBonusWindow);

FirstPurchaseBonusWindow::FirstPurchaseBonusWindow() : TimedOfferWindow(ConfigGameShopKey::FirstPurchase, kOffer) {}

void FirstPurchaseBonusWindow::StartCountdown() { kOffer.Restart(); }

// The bought flag is tested before IsCanShowWindow, so the icon's check starts no countdown for an
// offer already bought.
bool FirstPurchaseBonusWindow::IsCanShowIcon() { return LevelOpensOffer() && !kBought.Get() && IsCanShowWindow(); }

bool FirstPurchaseBonusWindow::IsCanShowWindow() {
  // Must come before the countdown is touched, or the seven days would start running below level
  // 11.
  if (!LevelOpensOffer()) return false;
  // Called for its effect, the value being dropped: it starts a countdown that never began, which
  // the next two calls build on.
  kOffer.Get();
  SpecialOffer2Window::FollowFirstPurchaseBonus();
  return kOffer.IsRunning();
}

std::string FirstPurchaseBonusWindow::GetCountdownTime() { return OfferTimeLeft(kOffer); }

void FirstPurchaseBonusWindow::Describe(Schema& schema) {
  TimedOfferWindow::Describe(schema);
  MIRVO_FIELDS(txtMoney, arrRewarded);
}

void FirstPurchaseBonusWindow::OnOpen() {
  txtMoney->SetText(DataConfigGameShop::Instance->GetContentByKeyAndType(Row(), ConfigGameShopType::Price));
  const std::vector<RewardObj> rewards = OfferRewards(Row());
  for (std::size_t slot = 0; slot < arrRewarded.size(); ++slot) {
    // Set both ways at each opening: with five places and three rewards, slots 0 to 2 show and 3
    // and 4 are hidden.
    arrRewarded[slot]->SetActive(slot < rewards.size());
    if (slot < rewards.size()) ShowOfferReward(arrRewarded[slot], rewards[slot]);
  }
  // Rewards without a place are not shown; each logs one error.
  for (std::size_t extra = arrRewarded.size(); extra < rewards.size(); ++extra) {
    Logger::Error("FirstPurchaseBonusWindow::OnOpen(): 配置超出设计范围");
  }
  TimedOfferWindow::OnOpen();
}

}  // namespace mirvo
