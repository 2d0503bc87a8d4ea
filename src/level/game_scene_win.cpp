// From the goal being met to the win window: the celebration, and the bonus that turns the moves left into points.
#include "board/candy_game_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/drop_manage.h"
#include "board/rules/remove_manage.h"
#include "engine/core/random.h"
#include "engine/text/text.h"
#include "framework/effects.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene.h"
#include "level/game_scene_prop.h"
#include "level/game_scene_role.h"
#include "level/windows/mascot_windows.h"
#include "level/windows/win_window.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kPointsPerMove = 3120;
constexpr int kPointsPerUnfiredSpecial = 120;

/// A won board no longer runs by itself.
void StepBoard() {
  DropManage::Instance->FallingObject();
  RemoveManage::Instance->ChckShakeRemove();
}

// The list is a snapshot, so callers can change pieces while they walk it.
CandyList ItemsWhere(bool (*holds)(const Candy&)) {
  CandyList items;
  for (const Cell cell : AllCells()) {
    const Ref<Candy> item = Board().GetCandy(cell);
    if (item && holds(*item)) items.push_back(item);
  }
  return items;
}

bool IsSpecial(const Candy& item) { return item.nowSkillType != SkillType::None; }

}  // namespace

void GameScene::StartWin() {
  // Does nothing once decided_ is set, so repeated calls cannot start a second celebration.
  if (!std::exchange(decided_, true)) StartRoutine(GameWin());
}

Routine GameScene::GameWin() {
  co_await Seconds(1.2f);
  co_await Until([] { return CandyGameManage::InstanceManage->isInitGame; });
  // Set only after both waits. From here on boosters cannot be selected, a closed settings menu
  // cannot be opened, and the score rolls at its faster rate.
  isWin = true;
  // A question that was still open, such as whether to quit, has been overtaken.
  UIManager::CloseAllUI();
  UIManager::OpenUIWindow<TipWinWindow>();
  const int level = UserData::Instance->GetUserSelectLevel();
  if (FirstTimeToReport(fmt::format("completeLevel{}", level))) Report(Firebase_EventName::WinLevel, level);
}

void GameScene::TipWinEnd() {
  StartRoutine(WinBonus());
  GameSceneRole::Instance->PlayAnim("succeed", "static");
}

Routine GameScene::WinBonus() {
  AdsSdkMgr::Instance->OfferInterstitial(EMAdLocaltion::InterstitialWin);
  co_await Seconds(0.1f);
  // The board is stepped before each check, the first one included, so the bonus starts only when
  // CheckNone accepts the board as it is after falling.
  for (StepBoard(); !Board().CheckNone(/*shake=*/false); StepBoard()) {
    co_await Seconds(0.2f);
    // An item that was marked as the level ended has no match pass left to remove it.
    RemoveManage::Instance->WinCheckRemove();
  }

  WinContinueBtn->SetActive(true);
  // Must be computed before ConvertMoves counts iMoveNum down. With 25 moves given, none bought
  // and 7 left, it is 18.
  iAliyunUseMoveNum = iAliyunMoveNum + buyMoveNum * kRefillMoves - iMoveNum;
  co_await ConvertMoves();
  co_await FireSpecials(SkillType::SkillH);
  co_await FireSpecials(SkillType::SkillV);
  // No kind given means whatever specials the two passes before have left or created.
  co_await FireSpecials(std::nullopt);
  co_await FireUntilClean();
  PlayWin();
}

Routine GameScene::ConvertMoves() {
  // The text shows one less than iMoveNum. Left to run from 4, it shows 2, 1 and 0, and pays 3 *
  // 3120 = 9360.
  while (iMoveNum > 1) {
    moveText->SetText(--iMoveNum - 1);
    AddScore(SkillType::None, kPointsPerMove);
    FlyTarget2();
    if (clickWinContinue) {
      AddScore(SkillType::None, iMoveNum * kPointsPerMove);
      moveText->SetText(0);
      break;
    }
    co_await Seconds(0.05f);
  }
}

void GameScene::FlyTarget2() {
  const CandyList randomCandyList = ItemsWhere([](const Candy& item) {
    // isWinRandomCandy keeps a piece from being picked for two moves. When no plain coloured piece
    // is left, the move has still earned its points, since ConvertMoves adds them first.
    return !item.isWinRandomCandy && !IsSpecial(item) && item.GetIsNone() && IsColor(item.candyType);
  });
  if (randomCandyList.empty()) return;
  const Ref<Candy> candy = Random::Game().Pick(randomCandyList);
  candy->isWinRandomCandy = true;
  SpawnEffect("GameScene/ChangeSkillByWin/ChangeSkillByWin", TargetMoveParent, 0.8f)
      ->SetPosition(candy->object->Position());
  const SkillType stripes = Random::Game().Int(0, 2) == 1 ? SkillType::SkillV : SkillType::SkillH;
  candy->ChangeToSkill(stripes, /*initGameSkill=*/false, /*initCandy=*/false);
}

Routine GameScene::FireSpecials(std::optional<SkillType> kind) {
  for (const Cell cell : AllCells()) {
    // Tested before each piece, so a skip leaves the remaining specials on the board for PlayWin
    // to pay out.
    if (clickWinContinue) break;
    // Read afresh for each cell, because firing one special and letting the board fall can remove
    // or move the next.
    const Ref<Candy> item = Board().GetCandy(cell);
    if (!item || !IsSpecial(*item) || (kind && item->nowSkillType != *kind)) continue;
    item->SetState(CandyState::WaitRemove);
    RemoveManage::Instance->CheckRemove();
    StepBoard();
    co_await Seconds(0.1f);
  }
}

Routine GameScene::FireUntilClean() {
  if (clickWinContinue) co_return;
  StepBoard();
  co_await Seconds(0.05f);
  // Each pass collects the specials again, so those that fall into place or appear in a cascade
  // are fired too. The state of the board is read only after they have been marked.
  for (bool clean = false; !clean && !clickWinContinue;) {
    RemoveManage::Instance->WinCheckRemove();
    StepBoard();
    for (const Ref<Candy>& special :
         ItemsWhere([](const Candy& item) { return item.GetIsNone() && IsSpecial(item); })) {
      special->isLock = false;
      special->SetState(CandyState::WaitRemove);
    }
    clean = Board().AllIdle();
    co_await Seconds(0.1f);
  }
}

void GameScene::PlayWin() {
  // What a skip left unfired is paid at a flat rate: three specials add 3 * 120 = 360. Kind None
  // with a score makes AddScore take the points unmultiplied.
  for (std::size_t left = ItemsWhere(IsSpecial).size(); left > 0; --left)
    AddScore(SkillType::None, kPointsPerUnfiredSpecial);
  WinContinueBtn->SetActive(false);
  // Has to follow the last AddScore and precede the window, so that nowStar covers the whole
  // bonus.
  FixStars();
  UIManager::OpenUIWindow<WinWindow>();
}

// Stops nothing by itself: the bonus routines see the flag at their next check and end early, and
// WinBonus still goes on to PlayWin.
void GameScene::WinContinue() {
  Logger::Info(" WinContinue  ");
  clickWinContinue = true;
  WinContinueBtn->SetActive(false);
  GameSceneProp::Instance->SetDebug(false);
}

}  // namespace mirvo
