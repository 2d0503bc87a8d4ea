/*
 * Drives three offer windows from stored records and the profile. FollowFirstPurchaseBonus sets
 * the earliest start of the special offer, IsCanShowIcon starts its countdown once that time has
 * come, and the base window then shows the time left and sells the row. Buy-3-get-1 reads the
 * purchase count at opening, and its one button leads either to the shop or to Claim, which grants
 * the reward and sets the claimed flag together. The out-of-moves offer hands over to the
 * buy-moves window as it leaves, unless isBuyMove is set.
 */
#include "meta/offers/offer_windows.h"

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/level_scene_activity.h"
#include "hub/level_scene_fx.h"
#include "level/windows/buy_move_window.h"
#include "meta/offers/offer_rewards.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "profile/reward_manager.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kBuy3FromLevel = 7;
constexpr std::int64_t kAfterFirstPurchaseBonus = std::int64_t{8} * kSecondsPerDay;
constexpr float kProgressFill = 0.3f;

// TimedOfferWindow keeps a reference to this countdown, so it has to outlive the windows; a local
// or temporary one would leave them dangling.
const StoredCountDown kSpecialOffer{"SpecialOfferCountDown", 2 * kSecondsPerDay};
/// When the special offer may begin, in UTC seconds since 1970; 0 until the first-purchase offer sets it.
const Stored<std::int64_t> kSpecialOfferFrom{UserData::kTable, "CanShow2GifTime"};
const Stored<int> kPurchasesCounted{UserData::kTable, "ShopBuyCount"};
const Stored<bool> kBuy3Claimed{UserData::kTable, "s3s1_Rewarded"};

/// The bar's fill, and the step it reports, by the purchases counted.
struct Buy3Step {
  float fill;
  int shown;
};
// Indexed by Progress, so it needs kPurchases + 1 entries. One purchase gives a fill of 0.33 and
// reports step 2; at three the bar is full and the 0 reports no step.
constexpr Buy3Step kBuy3Steps[] = {{0, 1}, {0.33f, 2}, {0.66f, 3}, {1, 0}};

}  // namespace

MIRVO_COMPONENT(SpecialOffer2Window);
MIRVO_COMPONENT(Buy3Rewarded1Window);
MIRVO_COMPONENT(SpecialOfferWindow);

// The special offer.

SpecialOffer2Window::SpecialOffer2Window() : TimedOfferWindow(ConfigGameShopKey::SpecialOffer, kSpecialOffer) {}

bool SpecialOffer2Window::IsCanShowIcon() {
  const std::int64_t from = kSpecialOfferFrom.Get();
  // Zero needs its own test: as a time it lies in the past, and would pass the second one.
  if (from == 0 || from > CountDown::GetTimeStamp()) return false;
  // Called for its effect, since the result is dropped: it starts the countdown if none has begun,
  // and so has to come before IsRunning.
  kSpecialOffer.Get();
  return kSpecialOffer.IsRunning();
}

void SpecialOffer2Window::StartCountdown() { kSpecialOffer.Restart(); }

std::string SpecialOffer2Window::GetCountdownTime() { return OfferTimeLeft(kSpecialOffer); }

void SpecialOffer2Window::FollowFirstPurchaseBonus() {
  // The first call fixes the time, and later calls leave it alone, so the start can't be pushed
  // back again.
  if (kSpecialOfferFrom.Get() == 0) kSpecialOfferFrom.Set(CountDown::GetTimeStamp() + kAfterFirstPurchaseBonus);
}

void SpecialOffer2Window::Describe(Schema& schema) {
  TimedOfferWindow::Describe(schema);
  MIRVO_FIELDS(txtPrice, objProp, propList);
}

void SpecialOffer2Window::OnOpen() {
  // The contents are made once for each window object; without the test, a second opening would
  // add them again.
  if (vecRewarded.empty()) vecRewarded = MakeOfferRewards(Row(), objProp, propList);
  TimedOfferWindow::OnOpen();
}

// Buy-3-get-1.

bool Buy3Rewarded1Window::IsCanShowIcon() {
  return UserData::Instance->GetUserLevel() >= kBuy3FromLevel && !kBuy3Claimed.Get();
}

void Buy3Rewarded1Window::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(txtProgress, imgProgress, objClamBT, objProp, propList);
  MIRVO_HANDLERS(OnClamClickCB, OnCloseClickCB);
}

void Buy3Rewarded1Window::OnOpen() {
  // The clamp keeps the index inside kBuy3Steps: a count of 5 shows "3 / 3". The click handler
  // uses this same value until the next opening.
  Progress = std::clamp(kPurchasesCounted.Get(), 0, kPurchases);
  txtProgress->SetText(fmt::format("{} / {}", Progress, kPurchases));
  const Buy3Step& step = kBuy3Steps[Progress];
  imgProgress->fillAmount = 0;
  if (step.fill > 0) Tween::Fill(imgProgress, step.fill, kProgressFill);
  if (step.shown > 0) Report(Firebase_EventName::GiftRush_Show, step.shown);
  objClamBT->GetInChildren<Text>()->SetText(
      GameText(Progress >= kPurchases ? GameTextKey::Common_Claim : GameTextKey::Buy3Rewarded1Window_Go));
  if (vecRewarded.empty()) vecRewarded = MakeOfferRewards(ConfigGameShopKey::s3s1, objProp, propList);
}

void Buy3Rewarded1Window::OnClamClickCB() {
  // A second tap while the window is closing does nothing.
  if (windowStatus != WindowStatus::Open) return;
  if (Progress >= kPurchases) return Claim();
  if (LevelScene::Instance) LevelScene::Instance->ChangePage(LevelScene::kShop);
  OnClickClose();
  // Matches the step that OnOpen reported: after one purchase both send 2.
  Report(Firebase_EventName::GiftRush_Go, Progress + 1);
}

void Buy3Rewarded1Window::Claim() {
  // Once only, and whole: a kill in the middle must neither lose the reward nor let it be claimed again.
  if (kBuy3Claimed.Get()) return OnClickClose();
  // Collects only what GiveProps is to show. Gold is granted but left out, and clearing keeps a
  // repeated claim from listing entries twice.
  reward.clear();
  RecordManager::Atomically([this] {
    for (const RewardObj& entry : OfferRewards(ConfigGameShopKey::s3s1)) {
      if (entry.IsGold()) {
        UserData::Instance->AddUserGold(entry.rewardNum);
      } else {
        RewardManager::AddReward(entry.rewardID, entry.rewardNum);
        reward.push_back(entry);
      }
    }
    kBuy3Claimed.Set(true);
  });
  OnClickClose();
  // Comes after the flag is stored, when IsCanShowIcon already answers false.
  if (LevelSceneActivity::Instance) LevelSceneActivity::Instance->SetM3S1State();
  LevelSceneFX::GiveProps(reward, 1);
  Report(Firebase_EventName::GiftRush_Claim);
}

// The out-of-moves special offer.

void SpecialOfferWindow::Describe(Schema& schema) {
  OutOfMovesWindow::Describe(schema);
  MIRVO_HANDLERS(OnClickBuyMove);
}

void SpecialOfferWindow::OnOpen() {
  Instance = this;
  // Reset at each opening, or an earlier purchase would keep the buy-moves window from following
  // this time.
  isBuyMove = false;
}

void SpecialOfferWindow::OnClickClose() {
  if (windowStatus != WindowStatus::Open) return;
  UIWindowBase::OnClickClose();
  AliyunLog::Instance->EventLog(EMEventType::specialoffer, EMEventState::close);
}

Routine SpecialOfferWindow::ExitAnim(UIAnimCallBack animComplete) {
  co_await SlideOut();
  // Opens once the slide has ended, but before animComplete reports the exit as done.
  if (!isBuyMove) UIManager::OpenUIWindow<BuyMoveWindow>();
  animComplete();
}

}  // namespace mirvo
