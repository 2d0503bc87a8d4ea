#include "level/windows/win_window.h"

#include "board/effects/effect_manage.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/records/record_manager.h"
#include "level/game_scene.h"
#include "level/windows/level_badges.h"
#include "level/windows/reward_flight.h"
#include "level/windows/win_booking.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

constexpr std::array kStarSounds{AudioKey::ui_winStar_1, AudioKey::ui_winStar_2, AudioKey::ui_winStar_3};
/// World units a second.
constexpr float kRewardSpeed = 6;

/// The very first win leads straight into the second level.
void Leave() {
  const bool goesOn = UserData::Instance->GetUserLevel() == 1 && !UserDataDifficult::Instance->isDifficultLevel;
  GameEntry::ChangeScene(goesOn ? ApplicationManager::GameScene : ApplicationManager::LevelScene);
}

}  // namespace

MIRVO_COMPONENT(WinWindow);

void WinWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(heading, playButton, scoreText, goldText, adNumText, starGameObj, adPanel, adFreeParent, adFreeEnd,
               adEndGameObj, stage);
  MIRVO_HANDLERS(OnClickPlay, OnClickAD);
}

void WinWindow::OnOpen() {
  Instance = this;
  initEnd = isShowProp = false;
  // These two show the level that was played, so they come before it is booked. A booking that the disk refuses
  // closes the window before it is seen, to open it again once the win is kept: nothing else shows or sounds before.
  heading->ShowLevelToPlay();
  playButton->ShowStreak();
  // The offer counts among the day's offers in the same save, so that Try Again after a refusal books both once.
  BookWin([this] { offer_ = WinOffer::Choose(); });
  PlaySound(AudioKey::ui_win);
  GameScene::Instance->LogLevel(EMLevelState::win);
  scoreText->SetText(GameScene::Instance->toScore);
  StartRoutine(CountStars(0.5f));
  ShowOffer();
}

void WinWindow::OnClose() {
  stars_.clear();
  stage->DestroyChildren();
  adFreeParent->DestroyChildren();
}

void WinWindow::ShowOffer() {
  adPanel->SetActive(true);
  adFreeEnd->SetActive(false);
  const int amount = offer_.reward ? offer_.reward->rewardNum : UserData::kAllStars - UserData::Instance->nowStar;
  adNumText->SetText(fmt::format("+{}", amount));
  goldText->SetText(adNumText->GetText());
  const Ref<Object> icon = Spawn(offer_.IconPath(), adFreeParent);
  if (offer_.reward) icon->GetInChildren<Image>()->sprite = RewardObj::Icon(offer_.reward->rewardID);
}

Routine WinWindow::CountStars(float delay) {
  initEnd = false;
  if (delay > 0) co_await Seconds(delay);
  while (std::ssize(stars_) < std::min(UserData::Instance->nowStar, UserData::kAllStars)) {
    co_await PlayStar(static_cast<int>(stars_.size()) + 1);
  }
  for (std::size_t index = 0; index < stars_.size(); ++index) {
    stars_[index]->Get<Skeleton>()->Play(fmt::format("daxing_glow0{}", index + 1), /*loop=*/true);
  }
  initEnd = true;
}

Routine WinWindow::PlayStar(int star) {
  const Ref<Object> figure = stars_.emplace_back(Spawn("FXPre/UI/fx_ui_daxing/fx_ui_daxing", stage));
  figure->SetLocalPosition({0, -35});
  const Ref<Skeleton> skeleton = figure->Get<Skeleton>();
  skeleton->Play(fmt::format("daxing_0{}", star));
  PlaySound(kStarSounds[star - 1]);
  co_await Seconds(0.2f);
  SpawnEffect(fmt::format("FXPre/UI/fx_ui_daxing/fx_daxing_light0{}", star), starGameObj[star - 1], 1);
  co_await Until([skeleton] { return skeleton->HasEnded(); });
}

void WinWindow::OnClickAD() {
  if (!initEnd) return;
  Report(Firebase_EventName::Ad_Reward_FinishLv_Click);
  if (const auto placement = offer_.Placement()) AdsSdkMgr::Instance->ShowRewardVideo(*placement);
}

void WinWindow::ADCallBack() {
  if (!adPanel->IsActive()) return;
  // Kept before the offer shows it as claimed: a refused save leaves the offer open, for Try Again to grant it.
  UserData& player = *UserData::Instance;
  if (offer_.reward) {
    // Granted now, not when its icon lands: the player may be gone by then.
    offer_.GrantReward();
  } else if (!UserDataDifficult::Instance->isDifficultLevel) {
    // The stars more are owed to the chests in the save that the video books them in, as the win's own are.
    RecordManager::Atomically([&player] { OweMoreStars(player, UserData::kAllStars - player.nowStar); });
  }
  PlaySound(AudioKey::ui_item_reward);
  adPanel->SetActive(false);
  adFreeEnd->SetActive(true);
  if (offer_.reward) {
    StartRoutine(ShowProp(*offer_.reward));
  } else {
    player.nowStar = UserData::kAllStars;
    StartRoutine(CountStars(0));
  }
}

Routine WinWindow::ShowProp(RewardObj reward) {
  isShowProp = true;
  const Ref<Object> icon = Spawn("LevelScene/GivePropsUI", stage);
  icon->SetLocalPosition({0, 60});
  co_await FlyReward(icon, reward.rewardID, adEndGameObj->Position(), kRewardSpeed);
  isShowProp = false;
  PropEnd();
}

void WinWindow::PropEnd() {
  PlaySound(AudioKey::ui_item_bag);
  EffectManage::PlayScale(goldText->object);
  playButton->Jump();
  SpawnEffect("FXPre/UI/fx_icon_chuangguan_anniu_lizi/fx_icon_chuangguan_anniu_lizi_ui", adEndGameObj, 1.2f);
}

void WinWindow::OnClickPlay() {
  if (!initEnd) return;
  Leave();
  ReportWinFunnel();
}

void WinWindow::OnClickClose() {
  if (initEnd && !isShowProp) Leave();
}

}  // namespace mirvo
