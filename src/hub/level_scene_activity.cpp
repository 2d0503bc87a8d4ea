/*
 * Derives the side icons of the hub from the player's profile. LevelScene calls UpdateActivity
 * each frame, and it sets visibility and texts afresh, so a change in UserData shows without any
 * event. The buy-3-get-1 icon is the exception: it is set in Start and whenever SetM3S1State is
 * called. KeyChestIcon and PiggyBank answer from what is currently active on screen, so they are
 * only as fresh as the last update. The click handlers open the matching windows, mostly after
 * logging the click.
 */
#include "hub/level_scene_activity.h"

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "framework/app/application_manager.h"
#include "framework/app/developer_switch.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "meta/events/liansheng_window.h"
#include "meta/first_purchase_bonus_window.h"
#include "meta/offers/offer_windows.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kFreeRewardsLevel = 15, kFreeRewardsADay = 3;
constexpr int kLikeLevel = 10;

void Open(EMEventType event, std::string_view window) {
  AliyunLog::Instance->EventLog(event, EMEventState::clickicon);
  UIManager::OpenUIWindow(window);
}

// Offer is a window class that supplies IsCanShowIcon and GetCountdownTime as static functions, so
// no window has to be open. The time is asked for only while the icon is active.
template <class Offer>
void ShowOffer(Ref<Object> icon, Ref<Text> timeLeft) {
  icon->SetActive(Offer::IsCanShowIcon());
  if (icon->IsActive()) timeLeft->SetText(Offer::GetCountdownTime());
}

void RestAfterEachClip(Ref<Skeleton> figure, const char* clip) {
  // Returns the figure to its looping clip once another has run out. The piggy bank relies on this
  // after LevelSceneEvent plays "shouji" on it.
  figure->onComplete.Add({figure, [figure, clip] { figure->Play(clip, /*loop=*/true); }});
}

}  // namespace

MIRVO_COMPONENT(LevelSceneActivity);

void LevelSceneActivity::Describe(Schema& schema) {
  MIRVO_FIELDS(jinzhuObj, jinzhuFullObj, signinObj, xianshibaoxiangObj, xianshibaoxiangOpenObj, lianshengObj,
               adsWindowBtn, adsWindowTip, adsTimeObj, facebookLikeBtn, developerButtons, jinzhuGoldText,
               xianshibaoxiangTimeText, adsTimeText, jinzhuAnimation, jinzhuFullAnimation);
  MIRVO_FIELDS(objM3S1, objFirstPurchaseBonus, objSpecialOffer2, txtFirstPurchaseBonusTime, txtSpecialOffer2Time,
               m3s1Fill, m3s1Count, m3s1Animation);
  MIRVO_HANDLERS(OnClick买三送一, OnClick首充, OnClick首充过时);
  MIRVO_HANDLERS(ClickJinzhu, ClickSignin, ClickXianshi, ClickLiansheng, ClickADS, ClickDifficultLevel,
                 ClickFacebookLike);
}

void LevelSceneActivity::Start() {
  developerButtons->SetActive(ApplicationManager::appMode() == AppMode::Developing);
  ShowIfSwitchedOn(*this, developerButtons);
  RestAfterEachClip(jinzhuAnimation, "stand");
  RestAfterEachClip(jinzhuFullAnimation, "open");
  SetM3S1State();
}

Ref<Object> LevelSceneActivity::KeyChestIcon() const {
  // With both icons hidden this falls back to xianshibaoxiangObj, so a caller gets an object that
  // may be inactive.
  return xianshibaoxiangOpenObj->IsActive() ? xianshibaoxiangOpenObj : xianshibaoxiangObj;
}

Ref<Skeleton> LevelSceneActivity::PiggyBank() const {
  // Gold that has just filled the bank swaps the icons only in UpdatePiggyBank, so call
  // UpdateActivity before this when the gold has changed.
  return jinzhuFullObj->IsActive() ? jinzhuFullAnimation : jinzhuAnimation;
}

void LevelSceneActivity::UpdateActivity() {
  const UserData& player = *UserData::Instance;
  UpdateKeyChest();
  UpdatePiggyBank();
  UpdateFreeRewards();
  signinObj->SetActive(player.GetTodaySininOpen() && !player.GetTodaySinin());
  lianshengObj->SetActive(player.OpenWinningStreak());
  facebookLikeBtn->SetActive(player.GetUserLevel() >= kLikeLevel && !player.GetFacebookLike());
  ShowOffer<FirstPurchaseBonusWindow>(objFirstPurchaseBonus, txtFirstPurchaseBonusTime);
  ShowOffer<SpecialOffer2Window>(objSpecialOffer2, txtSpecialOffer2Time);
}

void LevelSceneActivity::SetM3S1State() {
  constexpr float kFillByPurchases[] = {0, 0.34f, 0.64f, 1};
  // The clamp keeps the index inside the four-entry table below: a count of 5 is treated as 3,
  // which gives a full bar, "3/3" and the clip "open_full". One purchase fills 0.34 of the bar.
  const int purchases = std::clamp(RecordManager::GetIntRecord(UserData::kTable, "ShopBuyCount", 0), 0, 3);
  objM3S1->SetActive(Buy3Rewarded1Window::IsCanShowIcon());
  m3s1Fill->fillAmount = kFillByPurchases[purchases];
  // The label is optional, unlike the bar and the figure.
  if (m3s1Count) m3s1Count->SetText(fmt::format("{}/3", purchases));
  m3s1Animation->Play(purchases == 3 ? "open_full" : "open_no full", /*loop=*/true);
}

void LevelSceneActivity::UpdateKeyChest() {
  UserData& player = *UserData::Instance;
  // Called ahead of the reads below, so that whatever it changes in the event shows in the same
  // frame.
  player.UpXianshibaoxiang();
  const bool open = player.GetXianshibaoxiangOpen();
  const bool full = player.GetXianshibaoxiangYaoshiNum() >= UserData::GetXianshibaoxiangNeedYaoshiNum();
  xianshibaoxiangObj->SetActive(open && !full);
  // While the event is open exactly one of the two icons is active, and none when it is closed.
  // Having just the needed number of keys already counts as full.
  xianshibaoxiangOpenObj->SetActive(open && full);
  if (open && !full) xianshibaoxiangTimeText->SetText(player.GetXianshibaoxiangTime());
}

void LevelSceneActivity::UpdatePiggyBank() {
  const bool shown = UserData::Instance->GetJinzhuShow();
  const int gold = UserData::Instance->GetJinzhuGold();
  // The two tests split at the maximum, so a bank holding exactly that much shows the full icon
  // and never both.
  jinzhuObj->SetActive(shown && gold < UserData::GetJinzhuMaxGold());
  jinzhuFullObj->SetActive(shown && gold >= UserData::GetJinzhuMaxGold());
  jinzhuGoldText->SetText(gold == 0 ? GameText(GameTextKey::Jinzhu_empty) : std::to_string(gold));
}

void LevelSceneActivity::UpdateFreeRewards() {
  UserData& player = *UserData::Instance;
  const int watched = player.GetPlayVideoCountByADSWindow();
  // With 0, 1 or 2 videos watched the button shows from level 15 on; the third hides it.
  adsWindowBtn->SetActive(player.GetUserLevel() >= kFreeRewardsLevel && watched < kFreeRewardsADay);
  if (!adsWindowBtn->IsActive()) return;
  // The first video never waits. After one, the button shows the time left until the next may
  // play, and then the tip again.
  const bool waits = watched > 0 && !player.GetCanPlayVideo();
  adsWindowTip->SetActive(!waits);
  adsTimeObj->SetActive(waits);
  if (waits) adsTimeText->SetText(player.GetPlayVideoTimeByADSWindow());
}

void LevelSceneActivity::OnClick买三送一() { UIManager::OpenUIWindow("Buy3Rewarded1Window"); }

void LevelSceneActivity::OnClick首充() {
  UIManager::OpenUIWindow("FirstPurchaseBonusWindow");
  Report(Firebase_EventName::FirstPurchase_Click);
}

void LevelSceneActivity::OnClick首充过时() {
  UIManager::OpenUIWindow("SpecialOffer2Window");
  Report(Firebase_EventName::SpecialOffer_Click);
}

void LevelSceneActivity::ClickJinzhu() { Open(EMEventType::piggbank, "JinzhuWindow"); }
void LevelSceneActivity::ClickSignin() { Open(EMEventType::sign, "SigninWindow"); }
void LevelSceneActivity::ClickXianshi() { Open(EMEventType::xianshi, "XianshibaoxiangWindow"); }
void LevelSceneActivity::ClickLiansheng() {
  // Opening may yield no window, hence the test. InitWinning gets false for a click; the pop-up
  // after a win passes true.
  if (const Ref<LianshengWindow> window = UIManager::OpenUIWindow<LianshengWindow>()) window->InitWinning(false);
}
void LevelSceneActivity::ClickADS() { Open(EMEventType::freereward, "ADSWindow"); }
void LevelSceneActivity::ClickDifficultLevel() { Open(EMEventType::challenge, "DifficultLevelWindow"); }
void LevelSceneActivity::ClickFacebookLike() { Open(EMEventType::facebook, "FacebookLikeWindow"); }

}  // namespace mirvo
