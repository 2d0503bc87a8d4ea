// The passes that the frame loop runs over the whole board.
#include "board/game_manage.h"
#include "board/layers/top.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_change.h"
#include "board/rules/remove_manage.h"

namespace mirvo {
namespace {

void RemoveNow(Candy& candy, int byCandyType) {
  constexpr float kFiredSpecialDelay = 0.01f;
  candy.WaitRemove(false, byCandyType, kFiredSpecialDelay, false);
}

/// Answers whether the item was waiting.
bool RemoveIfWaiting(Candy& candy) {
  if (!candy.GetIsWaitRemove()) return false;
  RemoveNow(candy, candy.candyType);
  return true;
}

}  // namespace

void RemoveManage::CheckRemove() {
  if (CandyChange::Instance->isDebug || CandyChange::Instance->isSwitchMove) return;
  GameManage& board = Board();
  // Matching only marks items as waiting, and the whole board is marked before the first removal
  // starts. Items that were already waiting are removed below even when there is no match.
  if (HasMatch()) board.ForEachCandy([this](Candy& candy) { CheckCreateSkillAndRemove(&candy, true); });

  bool anyRemoved = false, anyLocked = false;
  board.ForEachCandy([&](Candy& candy) {
    // `|=` always evaluates its right side; a short-circuiting `||` would stop removing after the
    // first hit.
    anyRemoved |= RemoveIfWaiting(candy);
    anyLocked |= candy.isLock;
  });
  if (anyRemoved) {
    // One step for the pass, however many items or groups went: three matches at once still add 1.
    ++board.removeIndex;
    board.AddScore();
  }
  if (anyLocked) SetLockFlase();
}

void RemoveManage::WinCheckRemove() { Board().ForEachCandy(RemoveIfWaiting); }

void RemoveManage::SetLockFlase() {
  for (const Cell cell : AllCells()) {
    if (const Ref<Candy> candy = Board().GetCandy(cell)) candy->isLock = false;
    if (const Ref<Top> cover = Board().GetTop(cell)) cover->isLock = false;
  }
}

void RemoveManage::ChckShakeRemove() {
  if (!Board().CheckNone(true)) return;
  bool anyLocked = false;
  // Reads and clears each lock in one go. If one item is locked, this call only unlocks it, and
  // the next settled call finds none and fires.
  Board().ForEachCandy([&](Candy& candy) { anyLocked |= std::exchange(candy.isLockShake, false); });
  if (!anyLocked) ShakeRemove();
}

void RemoveManage::ShakeRemove() {
  Board().ForEachCandy([](Candy& candy) {
    // The second blast passes on the stored `removeByCandyType`, where a waiting item passes its
    // own type.
    if (candy.state == CandyState::ShakeRemove && !candy.isLockShake) RemoveNow(candy, candy.removeByCandyType);
  });
}

void RemoveManage::checkStrawberryLock() {
  const auto isGoing = [](const Candy& candy) {
    // An item waiting for its second blast doesn't count as going, so it doesn't hold the locks.
    return candy.state != CandyState::None && candy.state != CandyState::ShakeRemove;
  };
  if (!Board().AnyCandy(isGoing)) Board().ForEachCandy([](Candy& candy) { candy.bStrawberryLock = false; });
}

}  // namespace mirvo
