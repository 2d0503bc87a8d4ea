/*
 * Turns a drag across the board into a swap of two items, and the swap into removals. While touch
 * is allowed, each update follows the finger: a swappable item under it is selected, and the drag
 * from there picks its partner. The pair is judged at once, with the cells already exchanged, and
 * either springs back or travels, in which case a timer starts the removals on arrival.
 * `ChangeCandy` stays set until the finger is seen to lift or `Reset` runs, so one press tries one
 * pair at most.
 */
#include "board/rules/candy_change.h"

#include "board/game_manage.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_manage.h"
#include "board/rules/remove_manage.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "framework/events/timer.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {
namespace {

// Seconds on top of the time that the two items travel.
constexpr float kProcessDelay = 0.05f;
// With a travel time of 0.2 s the removals come due at 0.25 s, while the two calls of
// `SetDelayTime` ask for 0.32 s and then 0.4 s, both past that moment.
constexpr float kBusyAfterRule = 0.12f;
constexpr float kBusyAfterDrag = 0.2f;

/// What `CheckAffectD` is asked to mark.
constexpr int kMarkMatching = 1;
constexpr int kMarkBoth = 2;

struct SpecialPair {
  SkillType first;
  SkillType second;
  ExchangeType exchange;
};

constexpr SpecialPair kSpecialPairs[] = {
    {SkillType::SkillC, SkillType::SkillC, ExchangeType::EX_C_C},
    {SkillType::SkillH, SkillType::SkillH, ExchangeType::EX_H_V},
    {SkillType::SkillH, SkillType::SkillV, ExchangeType::EX_H_V},
    {SkillType::SkillV, SkillType::SkillV, ExchangeType::EX_H_V},
    {SkillType::SkillH, SkillType::SkillT, ExchangeType::EX_3_HV},
    {SkillType::SkillV, SkillType::SkillT, ExchangeType::EX_3_HV},
    {SkillType::SkillH, SkillType::SkillF, ExchangeType::EX_3_H},
    {SkillType::SkillV, SkillType::SkillF, ExchangeType::EX_3_V},
    {SkillType::SkillF, SkillType::SkillT, ExchangeType::EX_F_T},
    {SkillType::SkillT, SkillType::SkillT, ExchangeType::EX_T_T},
    {SkillType::SkillF, SkillType::SkillF, ExchangeType::EX_F_F},
};

struct ExchangeHandler {
  ExchangeType exchange;
  void (GameManage::*fire)(Ref<Candy>, Ref<Candy>);
};

// Every type that `ExchangeOf` can return, apart from None, needs a row here; a type without one
// would be accepted and cost a move, yet fire nothing.
constexpr ExchangeHandler kExchangeHandlers[] = {
    {ExchangeType::EX_C, &GameManage::RemoveC},    {ExchangeType::EX_C_C, &GameManage::RemoveCC},
    {ExchangeType::EX_H_V, &GameManage::RemoveHV}, {ExchangeType::EX_3_HV, &GameManage::Remove3HV},
    {ExchangeType::EX_3_H, &GameManage::Remove3H}, {ExchangeType::EX_3_V, &GameManage::Remove3V},
    {ExchangeType::EX_F_T, &GameManage::RemoveFT}, {ExchangeType::EX_F_F, &GameManage::RemoveFF},
    {ExchangeType::EX_T_T, &GameManage::RemoveTT},
};

/// In reference pixels with y up, so that a drag needs the same share of a cell in a window of any size.
Vec2 FingerPosition() { return Input::Pointer().screen * (Canvas::ScreenSize() / Screen::Size()) * Vec2{1, -1}; }

/// The item, if the player may swap it now.
Ref<Candy> IfSwappable(Ref<Candy> candy) {
  // The cell that the item names must also hold it, which rules out a reference to an item that
  // has left the board.
  const bool onGrid = candy && Board().GetCandy(candy->GetCell()) == candy;
  return onGrid && candy->GetIsNone() && candy->IsCanMove() && candy->IsCanChange() ? candy : nullptr;
}

bool TutorialAllows(Ref<Candy> candy) { return Board().GridCanMove(candy->row, candy->col); }

bool IsBombOnObstacle(Ref<Candy> bomb, Ref<Candy> other) {
  return bomb->candyType == kColorBomb && IsObstacle(other->candyType);
}

bool IsAccepted(Ref<Candy> candy1, Ref<Candy> candy2, ExchangeType type) {
  const bool twoSpecials = candy1->nowSkillType != SkillType::None && candy2->nowSkillType != SkillType::None;
  return type != ExchangeType::None || twoSpecials || CandyManage::CheckCanRemvoe(candy1) ||
         CandyManage::CheckCanRemvoe(candy2);
}

/// The dragged item passes in front.
void ShowSwap(Ref<Candy> dragged, Ref<Candy> partner) {
  // Read before the first `Spawn`, so that the partner's target cannot depend on what that call
  // does to the dragged item.
  const Vec2 start = dragged->object->Position();
  dragged->Spawn(partner->object->Position(), true);
  partner->Spawn(start, false);
  CandyChange::PlaySwopEff(dragged, partner);
}

void SpringBack(Ref<Candy> dragged, Ref<Candy> partner) {
  // The effect takes its side from the cells, so it plays before they are exchanged back. An
  // accepted swap also plays it with the cells exchanged, so both show the same direction.
  CandyChange::PlaySwopEff(dragged, partner);
  CandyManage::SwapCandyPosition(dragged, partner);
  dragged->SetBackAnimation(partner, true);
  partner->SetBackAnimation(dragged, false);
  Board().CandyChangeFailure();
}

void ProcessOnArrival(Ref<Candy> candy1, Ref<Candy> candy2, ExchangeType type) {
  // The serials are taken now and compared on arrival. A reference whose serial has changed stands
  // for another use of the object and is passed on as null, which `CandyProcess` has to accept.
  const auto process = [=, serial1 = candy1->Serial(), serial2 = candy2->Serial()] {
    // A goal piece is collected as it arrives below the line, and may be back in the pool by now.
    const auto ifSame = [](Ref<Candy> candy, int serial) {
      return candy && candy->Serial() == serial ? candy : nullptr;
    };
    CandyChange::Instance->CandyProcess(ifSame(candy1, serial1), ifSame(candy2, serial2), type);
    // The request is cleared as it is read, so it is handed on once, and only after this swap has
    // been processed.
    if (std::exchange(Board().bCheckCreateTarget, false)) Board().bCreateTarget = true;
  };
  Timer::DelayCallBack(CandyManage::GetOneTime() + kProcessDelay, {GameManage::Instance, process});
}

/// The lines of both items come before the squares of either.
void MatchSwapped(Ref<Candy> candy1, Ref<Candy> candy2) {
  for (const auto matches : {&RemoveManage::CheckLine, &RemoveManage::CheckF}) {
    for (const Ref<Candy>& candy : {candy1, candy2}) {
      if (candy && matches(candy)) RemoveManage::Instance->CheckObj(candy, false);
    }
  }
}

}  // namespace

void CandyChange::Reset() {
  // `startFingerPos_` is left alone, since it is written whenever an item is selected.
  SelectCandy = ChangeCandy = nullptr;
  isSwitch = checkRemove = isSwitchMove = checkTrigger = exChangeSkill = false;
}

void CandyChange::OnUpdata() {
  if (isCanTouch() && !UIManager::IsHasUIShowing()) CandySelecter();
}

void CandyChange::CandySelecter() {
  if (!Input::Pointer().held) {
    SelectCandy = ChangeCandy = nullptr;
    return;
  }
  if (Board().GetGameWinByChange() || ChangeCandy) return;

  // Under a resting finger, the item may have been matched or have begun to fall.
  SelectCandy = IfSwappable(SelectCandy);
  // If the selection was dropped under a held finger, the item now there takes its place. The drag
  // then starts afresh from this point, so earlier travel does not count towards the new item.
  if (!SelectCandy) {
    const Ref<Candy> touched = IfSwappable(CandyManage::CandyTouchChecker(Input::Pointer().screen));
    if (!touched || !TutorialAllows(touched)) return;
    SelectCandy = touched;
    startFingerPos_ = FingerPosition();
  }

  ChangeCandy = IfSwappable(CandyManage::GetChangeObj(SelectCandy, startFingerPos_, FingerPosition()));
  if (ChangeCandy) JudgePair();
}

void CandyChange::JudgePair() {
  if (!TutorialAllows(ChangeCandy) || !CandyManage::DistanceChecker(SelectCandy, ChangeCandy)) return;
  if (IsBombOnObstacle(SelectCandy, ChangeCandy) || IsBombOnObstacle(ChangeCandy, SelectCandy)) return;
  // A reference, so the decrement below is written straight to the level's counter.
  int& movesLeft = LevelManage::Instance->iMove;
  if (movesLeft <= 0) {
    movesLeft = 0;
    return;
  }

  GameManage& board = Board();
  // Read before the rule check, which sets both items moving when it accepts the swap.
  const Vec2 partnerPosition = ChangeCandy->object->Position();
  const bool accepted = ChangeRuleChecker(SelectCandy, ChangeCandy);
  board.SetDelayTime(CandyManage::GetOneTime() + kBusyAfterDrag);
  if (!accepted) return;

  board.removeIndex = 1;
  --movesLeft;
  board.RefreshMove();
  board.GuideCandyChange();
  board.ResetTipTime();
  board.playCombo = true;
  board.CandyChangeComplete(exChangeSkill, partnerPosition);
}

bool CandyChange::ChangeRuleChecker(Ref<Candy> candy1, Ref<Candy> candy2) {
  exChangeSkill = checkRemove = isSwitch = false;
  // Tells `PlaySwopEff` which of the two was dragged, in whatever order it is given them.
  candy1->isSelect = true;
  candy2->isSelect = false;
  // The debug swap skips the rules and the removals, and returning false means that `JudgePair`
  // takes no move for it.
  if (isDebug) {
    ShowSwap(candy1, candy2);
    CandyManage::SwapCandyPosition(candy1, candy2);
    return false;
  }

  Board().SetDelayTime(CandyManage::GetOneTime() + kBusyAfterRule);
  // The cells are exchanged before the pair is judged, so that the match test sees the board as
  // the move would leave it. A refusal exchanges them again in `SpringBack`.
  CandyManage::SwapCandyPosition(candy1, candy2);
  const ExchangeType type = ExchangeOf(candy1, candy2);
  if (!IsAccepted(candy1, candy2, type)) {
    SpringBack(candy1, candy2);
    return false;
  }

  ShowSwap(candy1, candy2);
  ProcessOnArrival(candy1, candy2, type);
  isSwitch = checkRemove = isSwitchMove = true;
  exChangeSkill = type != ExchangeType::None;
  return true;
}

ExchangeType CandyChange::ExchangeOf(Ref<Candy> candy1, Ref<Candy> candy2) {
  // Each pair is listed once because `GetGroup` tries both orders: SkillT dragged onto SkillH
  // finds the row of SkillH and SkillT and gives EX_3_HV.
  for (const auto& [first, second, exchange] : kSpecialPairs) {
    if (GetGroup(candy1, candy2, first, second)) return exchange;
  }
  // Two bombs have already returned EX_C_C from the loop, so this is one bomb with any other item:
  // SkillC with SkillH gives EX_C, as does SkillC with a plain candy.
  const bool hasBomb = candy1->nowSkillType == SkillType::SkillC || candy2->nowSkillType == SkillType::SkillC;
  return hasBomb ? ExchangeType::EX_C : ExchangeType::None;
}

bool CandyChange::GetGroup(Ref<Candy> candy1, Ref<Candy> candy2, SkillType type1, SkillType type2) {
  return (candy1->nowSkillType == type1 && candy2->nowSkillType == type2) ||
         (candy1->nowSkillType == type2 && candy2->nowSkillType == type1);
}

void CandyChange::CandyProcess(Ref<Candy> candy1, Ref<Candy> candy2, ExchangeType type) {
  checkRemove = isSwitchMove = false;
  // A plain swap goes on with whichever item is left, but a combination needs both and fires
  // nothing if one has gone.
  if (type == ExchangeType::None) return MatchSwapped(candy1, candy2);
  if (!candy1 || !candy2) return;

  // Both items are marked before the handler runs, so that the removals it starts find `isAffectD`
  // already set.
  CheckAffectD(candy1, candy2, kMarkBoth);
  for (const auto& [exchange, fire] : kExchangeHandlers) {
    if (exchange == type) (Board().*fire)(candy1, candy2);
  }
}

void CandyChange::PlaySwopEff(Ref<Candy> candy1, Ref<Candy> candy2) {
  const Ref<Candy> shown = candy1->isSelect ? candy1 : candy2;
  const Ref<Candy> other = candy1->isSelect ? candy2 : candy1;
  shown->PlaySwop(SideNumber(shown->GetCell(), other->GetCell()));
}

void CandyChange::CheckAffectD(Ref<Candy> candy1, Ref<Candy> candy2, int type) {
  // Settled before the loop, so that marking the first item cannot change the answer for the
  // second. With `kMarkBoth`, one spreading item is enough to mark the pair; with `kMarkMatching`,
  // each must spread and match by itself.
  const bool eitherSpreads = RemoveManage::AffectD(candy1) || RemoveManage::AffectD(candy2);
  for (const Ref<Candy>& candy : {candy1, candy2}) {
    const bool spreads =
        type == kMarkMatching ? RemoveManage::AffectD(candy) && CandyManage::CheckCanRemvoe(candy) : eitherSpreads;
    if (spreads) candy->isAffectD = true;
  }
}

}  // namespace mirvo
