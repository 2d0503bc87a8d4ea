/*
 * Runs the piggy bank's two windows. The first shows the gold held against the cap and starts the
 * purchase; the second plays the breaking and passes the bought gold on. Both animate a fresh copy
 * of a hidden model, made on opening and destroyed on closing. In the second, the owed gold sits
 * in one counter, which the end of the animation, the closing and the disabling each empty as they
 * read it. Whichever comes first pays, and the others find 0.
 */
#include "meta/events/jinzhu_windows.h"

#include <utility>

#include "config/shop_tables.h"
#include "engine/application.h"
#include "engine/assets/template.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "framework/audio/sounds.h"
#include "framework/language/game_text.h"
#include "framework/language/language_manager.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene_fx.h"
#include "platform/aliyun_log.h"
#include "platform/android_manager.h"
#include "platform/shop_type.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

/// Below the cap by more than this, the piggy bank is not for sale yet.
constexpr int kShortOfCapForSale = 1500;
constexpr float kBurstSeconds = 1.2f;
constexpr std::string_view kBreakOpen = "jinzhu_goumai";

/// A fresh copy of the piggy placed in the template, which stays hidden as the model.
Ref<Object> CopyOfModel(Ref<Object> model) {
  // The model is shown just while it is copied, so that the copy starts out active; nothing later
  // activates the copy.
  model->SetActive(true);
  const Ref<Object> copy = Copy(model, model->Parent());
  copy->SetPosition(model->Position());
  model->SetActive(false);
  return copy;
}

// Takes the caller's own references and empties both, so a second call does nothing and no
// skeleton of a destroyed copy is kept.
void DestroyCopy(Ref<Object>& copy, Ref<Skeleton>& animation) {
  if (copy) copy->Destroy();
  copy = {};
  animation = {};
}

/// Plays `first` once, then loops `then`.
void PlayThenLoop(Ref<Skeleton> figure, std::string_view first, std::string_view then) {
  figure->Play(first);
  // The callback outlives this call, so it holds its own strings rather than the views. It checks
  // the clip's name because the looping clip may complete too, and that must not start it again.
  figure->onComplete.Add(
      {figure, [figure, first = std::string(first), then = std::string(then)](std::string_view clip) {
         if (clip == first) figure->Play(then, /*loop=*/true);
       }});
}

}  // namespace

MIRVO_COMPONENT(JinzhuWindow);
MIRVO_COMPONENT(JinzhuEndWindow);

void JinzhuWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(jinzhuObj, jinzhuText, jinzhuBtnText, jinzhuBtnText2, jinzhuBuyBtn, jinzhuBuyBtn2, Jinzhu_info, noADS);
  MIRVO_HANDLERS(BuyJinzhu, OnClickNotFull);
}

void JinzhuWindow::OnOpen() {
  noADS->SetActive(false);
  // Clears a copy left by an opening that had no closing, or two piggies would stand on each
  // other.
  DestroyCopy(jinzhuObj2, jinzhuAnimation);
  jinzhuObj2 = CopyOfModel(jinzhuObj);
  jinzhuAnimation = jinzhuObj2->GetInChildren<Skeleton>();

  const int gold = UserData::Instance->GetJinzhuGold();
  constexpr int kCap = UserData::GetJinzhuMaxGold();
  jinzhuText->SetText(fmt::format("{}/{}", gold, kCap));
  const std::string& price =
      DataConfigGameShop::Instance->GetContentByKeyAndType(ConfigGameShopKey::PiggyBank, ConfigGameShopType::Price);
  jinzhuBtnText->SetText(price);
  jinzhuBtnText2->SetText(price);

  const bool full = gold >= kCap;
  Jinzhu_info->SetText(LanguageManager::GetTextByKey(full ? LanguageENKey::Jinzhu_info_2 : LanguageENKey::Jinzhu_info));
  if (full) {
    PlayThenLoop(jinzhuAnimation, "jinzhu_appear_full", "jinzhu_stand_full");
  } else {
    PlayThenLoop(jinzhuAnimation, "jinzhu_appear", "jinzhu_stand");
  }
  // The sale opens before the bank is full: with a cap of 5000, say, it starts at exactly 3500.
  // From there up to 4999 the buy button shows beside the text and animation of a bank that is not
  // full. One of the two buttons is visible at a time.
  const bool forSale = gold >= kCap - kShortOfCapForSale;
  jinzhuBuyBtn->SetActive(forSale);
  jinzhuBuyBtn2->SetActive(!forSale);
}

void JinzhuWindow::OnClose() {
  AliyunLog::Instance->EventLog(EMEventType::piggbank, EMEventState::close);
  DestroyCopy(jinzhuObj2, jinzhuAnimation);
}

void JinzhuWindow::BuyJinzhu() {
  // Logged before the platform and product checks, so the event counts taps and not payments.
  AliyunLog::Instance->EventLog(EMEventType::piggbank, EMEventState::receive);
  // Only the phones' stores and the Windows builds sell the piggy bank.
  if (Application::RunningPlatform() == Platform::Other) return;
  const std::string productId = ProductIdOf(ConfigGameShopKey::PiggyBank);
  // Without a product id the tap ends here and no payment starts.
  if (!productId.empty()) AndroidManager::Pay(productId, ShopType::MainShop);
}

void JinzhuWindow::OnClickNotFull() {
  // The amount named is the threshold that OnOpen compares with, so the two must change together.
  GameTopTip::Show(
      GameText(GameTextKey::Jinzhu_notFull, {std::to_string(UserData::GetJinzhuMaxGold() - kShortOfCapForSale)}));
}

void JinzhuEndWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(jinzhuObj, jinzhuBoom);
}

// Adds rather than sets: two grants of 3000 before a payout leave 6000 owed, where an assignment
// would lose the first.
void JinzhuEndWindow::SetPaidGold(int gold) { paidGold_ += gold; }

void JinzhuEndWindow::OnOpen() {
  PlaySound(AudioKey::ui_buypig);
  // The lock was restarted, and the piggy bank emptied, by the purchase grant in the save that owes its gold.
  DestroyCopy(jinzhuObj2, jinzhuAnimation);
  jinzhuObj2 = CopyOfModel(jinzhuObj);
  jinzhuAnimation = jinzhuObj2->GetInChildren<Skeleton>();
  // One burst comes at once, and another at each "boom" event of the clip.
  Burst();
  jinzhuAnimation->Play(kBreakOpen);
  jinzhuAnimation->onEvent.Add({this, [this](std::string_view event) {
                                  if (event == "boom") Burst();
                                }});
  jinzhuAnimation->onComplete.Add({this, [this](std::string_view clip) {
                                     if (clip == kBreakOpen) OnBroken();
                                   }});
}

// The burst hangs beside the piggy and not under it, so destroying the piggy's copy does not cut
// it short. It removes itself after its own time.
void JinzhuEndWindow::Burst() {
  const Ref<Object> burst = Copy(jinzhuBoom, jinzhuObj->Parent());
  burst->SetActive(true);
  burst->SetPosition(jinzhuObj->Position());
  burst->Destroy(kBurstSeconds);
}

void JinzhuEndWindow::OnBroken() {
  // Emptied before the window closes, because OnClose calls PayNow. With 4500 owed, the flight
  // gets 4500 and PayNow then finds 0; in the other order the gold would be paid twice.
  const int gold = std::exchange(paidGold_, 0);
  AliyunLog::Instance->PropLog(EMPropsGetLocaltion::piggybank, EMUsePropLocaltion::none, RewardObj::kGold, gold, true);
  LevelSceneFX::AddPaidGold(gold);
  UIManager::CloseUIWindow(this);
}

// Pays without a flight. A window may be both closed and disabled, and the second call finds 0 and
// does nothing.
void JinzhuEndWindow::PayNow() {
  if (const int gold = std::exchange(paidGold_, 0); gold > 0) UserData::Instance->PayPaidGold(gold);
}

void JinzhuEndWindow::OnClose() {
  PayNow();
  DestroyCopy(jinzhuObj2, jinzhuAnimation);
}

void JinzhuEndWindow::OnDisable() { PayNow(); }

}  // namespace mirvo
