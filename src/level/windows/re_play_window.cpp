#include "level/windows/re_play_window.h"

#include "engine/scene/schema.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "level/game_scene.h"
#include "level/windows/level_badges.h"
#include "level/windows/select_prop.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/buy_lives_window.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

/// For a player who has bought the removal of advertisements.
constexpr int kVideosADay = 3;
constexpr float kPanelYWithOffer = 110;

}  // namespace

MIRVO_COMPONENT(RePlayWindow);

void RePlayWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(createProp, heading, playButton, imageBG, adBG);
  MIRVO_HANDLERS(OnClickPlay, OnClickAD);
}

void RePlayWindow::OnOpen() {
  PlaySound(AudioKey::ui_lose);
  UserData::Instance->playGameAD = false;
  const bool offersVideo = !UserData::Instance->GetNoADS() || UserData::Instance->GetRePlayADNum() < kVideosADay;
  adBG->SetActive(offersVideo);
  imageBG->SetLocalPosition({0, offersVideo ? kPanelYWithOffer : 0});
  heading->ShowLevelToPlay();
  playButton->ShowStreak();
  createProp->InitProp1_3();
}

void RePlayWindow::OnShow() { createProp->UpProp(); }

void RePlayWindow::OnClickPlay() {
  if (!BuyLivesWindow::HasLifeOrOpens()) return;
  GameEntry::ChangeScene(ApplicationManager::GameScene);
  GameScene::Instance->LogLevel(EMLevelState::retry);
}

void RePlayWindow::OnClickAD() {
  if (!BuyLivesWindow::HasLifeOrOpens()) return;
  Report(Firebase_EventName::Ad_Reward_RestartLv_Click);
  AdsSdkMgr::Instance->ShowRewardVideo(EMAdLocaltion::rePlaygamebooster);
}

void RePlayWindow::OnClickClose() { GameEntry::ChangeScene(ApplicationManager::LevelScene); }

}  // namespace mirvo
