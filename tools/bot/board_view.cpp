/*
 * Turns the live board into the bot's BoardView. LookAtBoard reads the level's goal and has LookAt
 * judge each cell that holds an item; the others keep the defaults, which neither swap nor match.
 * A goal of bringing items down needs a second step, as it gives worth to cells other than the
 * item's own.
 */
#include "bot/board_view.h"

#include "board/game_manage.h"
#include "board/layers/down.h"
#include "board/layers/top.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

constexpr float kCandyWorth = 1, kObstacleWorth = 3, kGoalWorth = 10;

/// Whether hits on the item lead to the goal.
bool ServesGoal(const Candy& item, GoalType goal) {
  switch (goal) {
    case GoalType::FreeCaptives: return item.iFuction == PieceFunction::Captive;
    case GoalType::PickStrawberries: return item.iFuction == PieceFunction::StrawberryBox;
    case GoalType::FreeFish: return item.iFuction == PieceFunction::FishBox;
    case GoalType::MakeToast: return item.iFuction == PieceFunction::Toaster;
    case GoalType::RemovePieces: {
      // Follows the chain to its last piece, so a piece that turns into the target after several
      // hits serves the goal from the first.
      const PieceInfo* last = &item.Piece();
      while (last->next) last = &PieceInfo::Of(*last->next);
      return EnumName(last->key) == LevelManage::Instance->target.key;
    }
    // UncoverPieces and SpreadHoney are weighed in LookAt, and BringDown in LookAtBoard.
    default: return false;
  }
}

CellView LookAt(const Candy& item, GoalType goal) {
  const Ref<Top> cover = Board().GetTop(item.GetCell());
  const Ref<Down> under = Board().GetDown(item.GetCell());
  CellView view{.item = {item.candyType, item.nowSkillType},
                .swaps = item.GetIsNone() && item.IsCanMove() && item.IsCanChange(),
                .matches = !cover || cover->isDownMatch(),
                .hasHoney = under && under->isAffectByObj()};

  const bool isInTheWay = cover || IsObstacle(item.candyType);
  const float worth = ServesGoal(item, goal) ? kGoalWorth : isInTheWay ? kObstacleWorth : kCandyWorth;
  if (item.RemoveBySkill()) view.hitWorth = worth;
  if (cover ? cover->isRemoveByGround() : item.ByGroundRemove()) view.besideWorth = worth;
  // What lies under a cover or an obstacle adds no worth yet.
  if (isInTheWay) return view;

  // Comes on top of the item's own worth: a plain candy that skills remove, over a layer to
  // uncover, makes 1 + 10 = 11.
  if (under && under->isRemoveByObj()) view.hitWorth += goal == GoalType::UncoverPieces ? kGoalWorth : kCandyWorth;
  if (!under && goal == GoalType::SpreadHoney) view.honeyWorth = kGoalWorth;
  return view;
}

}  // namespace

BoardView LookAtBoard() {
  const auto goal = static_cast<GoalType>(LevelManage::Instance->iLevelType);
  BoardView view(DataManage::GribHeight(), DataManage::GribWidth());
  for (const Cell cell : AllCells()) {
    const Ref<Candy> item = Board().GetCandy(cell);
    if (!item) continue;
    view[cell] = LookAt(*item, goal);
    if (goal != GoalType::BringDown || item->key != LevelManage::Instance->target.key) continue;
    // With the target in row 3, rows 0 to 2 of its column gain 10 each. They must have been looked
    // at before, since the assignment above replaces a cell's whole view.
    for (const Cell below : CellRange({0, cell.col}, {cell.row - 1, cell.col})) {
      view[below].hitWorth += kGoalWorth;
      // Stays 0 where a match alongside does nothing to the cell.
      if (view[below].besideWorth > 0) view[below].besideWorth += kGoalWorth;
    }
  }
  return view;
}

}  // namespace mirvo
