#include "meta/first_purchase_bonus_window.h"

#include "engine/core/logger.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/records/stored.h"
#include "meta/offers/offer_rewards.h"
#include "meta/offers/offer_windows.h"
#include "meta/shop/shop_purchase.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kFromLevel = 11;

const StoredCountDown kOffer{"FirstPurchaseBonus", 7 * kSecondsPerDay};
const Stored<bool> kBought{UserData::kTable, "FirstPurchaseBonusBuy"};

}  // namespace

MIRVO_COMPONENT(FirstPurchaseBonusWindow);

bool FirstPurchaseBonusOpen() { return UserData::Instance->GetUserLevel() >= kFromLevel; }

void FirstPurchaseBonusWindow::StartCountdown() { kOffer.Restart(); }

bool FirstPurchaseBonusWindow::IsCanShowIcon() {
  return FirstPurchaseBonusOpen() && !kBought.Get() && IsCanShowWindow();
}

bool FirstPurchaseBonusWindow::IsCanShowWindow() {
  if (!FirstPurchaseBonusOpen()) return false;
  kOffer.Get();
  SpecialOffer2Window::FollowFirstPurchaseBonus();
  return kOffer.IsRunning();
}

std::string FirstPurchaseBonusWindow::GetCountdownTime() { return OfferTimeLeft(kOffer); }

void FirstPurchaseBonusWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(txtMoney, txtCountdown, arrRewarded);
  MIRVO_HANDLERS(OnBuyClickCB, OnCloseClickCB);
}

void FirstPurchaseBonusWindow::OnOpen() {
  txtMoney->SetText(DataConfigGameShop::Instance->GetContentByKeyAndType(ConfigGameShopKey::FirstPurchase,
                                                                         ConfigGameShopType::Price));
  const std::vector<RewardObj> rewards = OfferRewards(ConfigGameShopKey::FirstPurchase);
  for (std::size_t slot = 0; slot < arrRewarded.size(); ++slot) {
    arrRewarded[slot]->SetActive(slot < rewards.size());
    if (slot < rewards.size()) ShowOfferReward(arrRewarded[slot], rewards[slot]);
  }
  for (std::size_t extra = arrRewarded.size(); extra < rewards.size(); ++extra) {
    Logger::Error("FirstPurchaseBonusWindow::OnOpen(): 配置超出设计范围");
  }
  Update();
}

void FirstPurchaseBonusWindow::Update() { txtCountdown->SetText("Time left: " + GetCountdownTime()); }

void FirstPurchaseBonusWindow::OnBuyClickCB() {
  if (windowStatus != WindowStatus::Open) return;
  StartPurchase(ConfigGameShopKey::FirstPurchase, ShopType::MainShop);
  OnClickClose();
}

}  // namespace mirvo
