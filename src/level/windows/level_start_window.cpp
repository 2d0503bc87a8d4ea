#include "level/windows/level_start_window.h"

#include "engine/scene/schema.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "level/windows/level_badges.h"
#include "level/windows/select_prop.h"
#include "profile/buy_lives_window.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

/// For a player who has bought the removal of advertisements.
constexpr int kVideosADay = 3;
constexpr float kPanelYWithOffer = 110;

}  // namespace

void LevelStartWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(createProp, heading, playButton, imageBG, adBG);
  MIRVO_HANDLERS(OnClickPlay, OnClickAD);
}

void LevelStartWindow::ShowLevel(int videosToday) {
  UserData::Instance->playGameAD = false;
  isShowAD = !UserData::Instance->GetNoADS() || videosToday < kVideosADay;
  adBG->SetActive(isShowAD);
  imageBG->SetLocalPosition({0, isShowAD ? kPanelYWithOffer : 0});
  heading->ShowLevelToPlay();
  playButton->ShowStreak();
  createProp->InitProp1_3();
}

void LevelStartWindow::OnShow() { createProp->UpProp(); }

bool LevelStartWindow::StartLevel() {
  if (!BuyLivesWindow::HasLifeOrOpens()) return false;
  // The life is spent before the scene changes: a save that the disk refuses leaves the player here, to try again.
  UserData::Instance->StartLevelBeforeItsScene(UserDataDifficult::Instance->isDifficultLevel);
  GameEntry::ChangeScene(ApplicationManager::GameScene);
  return true;
}

void LevelStartWindow::StartLevelForVideo(EMAdLocaltion placement) {
  if (!BuyLivesWindow::HasLifeOrOpens()) return;
  AdsSdkMgr::ReportClick(placement);
  AdsSdkMgr::Instance->ShowRewardVideo(placement);
}

}  // namespace mirvo
