/*
 * Supplies the sound, the video count and the placement for a retry; the base class fills the
 * window and checks for a life.
 */
#include "level/windows/re_play_window.h"

#include "engine/scene/schema.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "level/game_scene.h"
#include "profile/user_data.h"

namespace mirvo {

MIRVO_COMPONENT(RePlayWindow);

void RePlayWindow::OnOpen() {
  PlaySound(AudioKey::ui_lose);
  ShowLevel(UserData::Instance->GetRePlayADNum());
}

void RePlayWindow::OnClickPlay() {
  // Without a life StartLevel returns false, so only a retry that really starts is logged.
  if (StartLevel()) GameScene::Instance->LogLevel(EMLevelState::retry);
}

void RePlayWindow::OnClickAD() { StartLevelForVideo(EMAdLocaltion::rePlaygamebooster); }

void RePlayWindow::OnClickClose() { GameEntry::ChangeScene(ApplicationManager::LevelScene); }

}  // namespace mirvo
