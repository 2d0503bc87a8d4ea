/*
 * Two windows share one way out, QuitLevel, so a quit is booked alike whether the player was asked
 * once or twice. The first window decides if the second is needed.
 */
#include "level/windows/exit_game_window.h"

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene.h"
#include "level/windows/level_badges.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

void QuitLevel() { GameScene::Instance->GiveUp(EMAdLocaltion::InterstitialQuit, EMLevelState::pause_quit_quit); }

}  // namespace

MIRVO_COMPONENT(ExitGameWindow);
MIRVO_COMPONENT(ExitGameLianshengWindow);

void ExitGameWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_HANDLERS(OnClickQuit);
}

void ExitGameWindow::OnClickQuit() {
  // A streak of 0 or a difficult level quits at once; a streak of 2 on a normal level leads to the
  // second question.
  if (UserData::Instance->GetNowWinningStreak() <= 0 || UserDataDifficult::Instance->isDifficultLevel)
    return QuitLevel();
  // The first question goes before the second opens, so the two do not stack.
  OnClickClose();
  UIManager::OpenUIWindow<ExitGameLianshengWindow>();
}

void ExitGameLianshengWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(PropImage, lianshengSprite);
  MIRVO_HANDLERS(OnClickQuit);
}

void ExitGameLianshengWindow::OnOpen() { ShowStreakCrown(PropImage, lianshengSprite); }
void ExitGameLianshengWindow::OnClickQuit() { QuitLevel(); }

}  // namespace mirvo
