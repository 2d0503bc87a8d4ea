/*
 * Plays levels by posting pointer input through the driver and reading the game's own state to
 * decide when and where. EnterLevel() loads a scene, and PlayLevel() then loops: it runs frames
 * until the board is ready, the level is over or an ad shows, acts on that, and looks at the move
 * counter to learn whether the act counted. Cells become screen points in CellOnScreen(), so the
 * tutorial's swaps and the bot's take the same way in as a finger.
 */
#include "driver/board_play.h"

#include "board/candy_game_manage.h"
#include "board/level_manage.h"
#include "board/rules/candy_change.h"
#include "board/rules/remove_manage.h"
#include "driver/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/app/transition_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "level/game_guide_manage.h"
#include "level/game_scene.h"
#include "level/windows/buy_move_window.h"
#include "level/windows/re_play_window.h"
#include "level/windows/win_window.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

/// A board without a move gets this long to reshuffle, or to let something fall, before it counts as stuck.
constexpr double kPatienceSeconds = 15;
// With 15 seconds of patience this allows 30 looks in a row without a move used.
constexpr double kLookAgainSeconds = 0.5;

// The window that sells moves ends the level only when none are left; with moves remaining it does
// not count as the end.
bool IsLevelOver() {
  return UIManager::IsOnTop<WinWindow>() || UIManager::IsOnTop<RePlayWindow>() ||
         (UIManager::IsOnTop<BuyMoveWindow>() && LevelManage::Instance->iMove <= 0);
}
// Game time standing still is taken as the sign of an ad.
bool IsAdShowing() { return Time::Scale() == 0; }

}  // namespace

void EnterLevel(Driver& driver, int level, bool difficult) {
  const int last = difficult ? UserDataDifficult::Instance->GetMaxLevel() : UserData::Instance->GetMaxLevel();
  if (level < 1 || level > last) throw std::runtime_error(fmt::format("There are levels 1 to {}", last));
  // A change of scene that is still under way has to end before the next one is asked for.
  if (!driver.RunUntil([] { return !TransitionManager::Instance->IsChanging(); })) {
    throw std::runtime_error("Another change of scene does not end");
  }
  UserDataDifficult::Instance->isDifficultLevel = difficult;
  if (difficult) {
    // The stored level counts from 0, so level 1 is stored as 0.
    UserDataDifficult::Instance->SetUserLevel(level - 1);
  } else {
    UserData::Instance->SetUserLevel(level - 1);
  }
  UserData::Instance->SetUserLife(UserData::kMaxLives);

  // Entering a level from another one finds `Instance` already set. The old board's life is kept
  // to tell the two apart: the wait ends only when that one is gone and a board exists.
  const LifeId previous = GameManage::Instance.Life();
  GameEntry::ChangeScene(ApplicationManager::GameScene);
  if (!driver.RunUntil([&] { return GameManage::Instance && !previous.Alive(); })) {
    throw std::runtime_error("The level scene did not load");
  }
}

bool IsHubReady() { return LevelScene::Instance && LevelScene::Instance->initEnd; }

// True only when nothing is left to settle: the board is set up, not in stalemate, open to touch,
// without a pending match or win, and no window or change of scene is in the way. PlayLevel() asks
// this before every frame it waits, so the state may change between calls.
bool IsBoardReady() {
  const Ref<CandyGameManage> board = CandyGameManage::InstanceManage;
  // A match that is still to be found would be taken in the frame of a swap, and the swap with it.
  return board && board->isInitGame && !board->isGameStalemate && CandyChange::Instance->isCanTouch() &&
         board->CheckNone(/*shake=*/false) && !RemoveManage::HasMatch() && !GameScene::Instance->GetGameWinByChange() &&
         !UIManager::IsHasUIShowing() && !TransitionManager::Instance->IsChanging();
}

Vec2 CellOnScreen(Cell cell) {
  if (!GameManage::Instance) throw std::runtime_error("There is no board");
  if (Board().OutOfBounds(cell)) throw std::runtime_error(fmt::format("There is no cell {} {}", cell.row, cell.col));
  return Camera::WorldToScreen(Board().object->LocalToWorld().Point(GameManage::GetPositionByRowCol(cell)));
}

void SwapCells(Driver& driver, Cell from, Cell to) {
  // Both points are worked out before the press, so a cell off the board throws while no pointer
  // is down.
  const Vec2 start = CellOnScreen(from), end = CellOnScreen(to);
  driver.Press(start);
  driver.Move(end);
  driver.Release();
}

// Does nothing when there is no step, too few cells or no control to tap. PlayLevel() then sees no
// move used, waits a little and asks again.
void FollowTutorial(Driver& driver) {
  const GuideData* const step = GameGuideManage::Instance->CurrentStep();
  if (!step) return;
  if (step->guideType == GuideType::Swap) {
    const std::vector<Cell> cells = step->MovableCells();
    if (cells.size() >= 2) SwapCells(driver, cells[0], cells[1]);
  } else if (step->guideType == GuideType::TapCells) {
    const std::vector<Cell> cells = step->MarkedCells();
    if (!cells.empty()) driver.TapAt(CellOnScreen(cells[0]));
  } else {
    const std::optional<int> booster = step->Booster();
    const std::string handler = booster ? fmt::format("OnClickProp{}", *booster) : "GameGuide.ClickContinue";
    // Looked up first because Tap() throws when it finds no such control.
    if (FindControl(handler)) driver.Tap(handler);
  }
}

PlayResult PlayLevel(Driver& driver, Bot& bot) {
  if (!GameScene::Instance) throw std::runtime_error("There is no board");
  int movesUsed = 0;
  // `waited` adds up only the turns since the last used move. Closing an ad leaves it unchanged.
  for (double waited = 0; waited < kPatienceSeconds;) {
    if (!driver.RunUntil([] { return IsBoardReady() || IsLevelOver() || IsAdShowing(); })) break;
    if (IsAdShowing()) {
      driver.Tap("OnClickCloseAd");
      continue;
    }
    // Comes before any swap, so a finished level is reported and not played on.
    if (IsLevelOver()) return {GameScene::Instance->isWin ? PlayOutcome::won : PlayOutcome::lost, movesUsed};

    const int movesBefore = LevelManage::Instance->iMove;
    if (GameGuideManage::Instance->IsGuide()) {
      FollowTutorial(driver);
    } else if (const std::optional<BoardSwap> swap = bot.ChooseSwap()) {
      SwapCells(driver, swap->from, swap->to);
    }
    // The counter tells whether the swap was taken: 20 falling to 19 is one move used, however the
    // counter changes by more. An unchanged or raised counter counts as waiting, as after a
    // tutorial step that costs no move.
    if (LevelManage::Instance->iMove < movesBefore) {
      ++movesUsed;
      waited = 0;
    } else {
      driver.RunSeconds(kLookAgainSeconds);
      waited += kLookAgainSeconds;
    }
  }
  // Reached when patience runs out or when RunUntil() gives up before the board is ready.
  return {PlayOutcome::stuck, movesUsed};
}

}  // namespace mirvo
