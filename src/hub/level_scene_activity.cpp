#include "hub/level_scene_activity.h"

#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "framework/app/application_manager.h"
#include "framework/app/developer_switch.h"
#include "hub/hub_windows.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kFreeRewardsLevel = 15, kFreeRewardsADay = 3;
constexpr int kLikeLevel = 10;

void Open(EMEventType event, std::string_view window) {
  AliyunLog::Instance->EventLog(event, EMEventState::clickicon);
  OpenOnTap(window);
}

void RestAfterEachClip(Ref<Skeleton> figure, const char* clip) {
  figure->onComplete.Add({figure, [figure, clip] { figure->Play(clip, /*loop=*/true); }});
}

}  // namespace

MIRVO_COMPONENT(LevelSceneActivity);

void LevelSceneActivity::Describe(Schema& schema) {
  MIRVO_FIELDS(jinzhuObj, jinzhuFullObj, signinObj, xianshibaoxiangObj, xianshibaoxiangOpenObj, lianshengObj, adsWindowBtn,
               adsWindowTip, adsTimeObj, facebookLikeBtn, developerButtons, jinzhuGoldText, xianshibaoxiangTimeText,
               adsTimeText, jinzhuAnimation, jinzhuFullAnimation);
  MIRVO_HANDLERS(ClickJinzhu, ClickSignin, ClickXianshi, ClickLiansheng, ClickADS, ClickDifficultLevel, ClickFacebookLike);
}

void LevelSceneActivity::Start() {
  developerButtons->SetActive(ApplicationManager::appMode() == AppMode::Developing);
  ShowIfSwitchedOn(*this, developerButtons);
  RestAfterEachClip(jinzhuAnimation, "stand");
  RestAfterEachClip(jinzhuFullAnimation, "open");
}

Ref<Object> LevelSceneActivity::KeyChestIcon() const {
  return xianshibaoxiangOpenObj->IsActive() ? xianshibaoxiangOpenObj : xianshibaoxiangObj;
}

Ref<Skeleton> LevelSceneActivity::PiggyBank() const {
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
  // TODO: the icons of the first purchase, the special offer and buy-3-get-1.
}

void LevelSceneActivity::UpdateKeyChest() {
  UserData& player = *UserData::Instance;
  player.UpXianshibaoxiang();
  const bool open = player.GetXianshibaoxiangOpen();
  const bool full = player.GetXianshibaoxiangYaoshiNum() >= UserData::GetXianshibaoxiangNeedYaoshiNum();
  xianshibaoxiangObj->SetActive(open && !full);
  xianshibaoxiangOpenObj->SetActive(open && full);
  if (open && !full) xianshibaoxiangTimeText->SetText(player.GetXianshibaoxiangTime());
}

void LevelSceneActivity::UpdatePiggyBank() {
  const bool shown = UserData::Instance->GetJinzhuShow();
  const int gold = UserData::Instance->GetJinzhuGold();
  jinzhuObj->SetActive(shown && gold < UserData::GetJinzhuMaxGold());
  jinzhuFullObj->SetActive(shown && gold >= UserData::GetJinzhuMaxGold());
  jinzhuGoldText->SetText(gold == 0 ? "Empty" : std::to_string(gold));
}

void LevelSceneActivity::UpdateFreeRewards() {
  UserData& player = *UserData::Instance;
  const int watched = player.GetPlayVideoCountByADSWindow();
  adsWindowBtn->SetActive(player.GetUserLevel() >= kFreeRewardsLevel && watched < kFreeRewardsADay);
  if (!adsWindowBtn->IsActive()) return;
  const bool waits = watched > 0 && !player.GetCanPlayVideo();
  adsWindowTip->SetActive(!waits);
  adsTimeObj->SetActive(waits);
  if (waits) adsTimeText->SetText(player.GetPlayVideoTimeByADSWindow());
}

void LevelSceneActivity::ClickJinzhu() { Open(EMEventType::piggbank, "JinzhuWindow"); }
void LevelSceneActivity::ClickSignin() { Open(EMEventType::sign, "SigninWindow"); }
void LevelSceneActivity::ClickXianshi() { Open(EMEventType::xianshi, "XianshibaoxiangWindow"); }
void LevelSceneActivity::ClickLiansheng() { OpenOnTap("LianshengWindow"); }
void LevelSceneActivity::ClickADS() { Open(EMEventType::freereward, "ADSWindow"); }
void LevelSceneActivity::ClickDifficultLevel() { Open(EMEventType::challenge, "DifficultLevelWindow"); }
void LevelSceneActivity::ClickFacebookLike() { Open(EMEventType::facebook, "FacebookLikeWindow"); }

}  // namespace mirvo
