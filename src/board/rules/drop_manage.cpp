#include "board/rules/drop_manage.h"

#include "board/game_manage.h"
#include "board/layers/floor.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_change.h"
#include "board/rules/candy_manage.h"
#include "board/rules/feed.h"
#include "engine/core/random.h"
#include "framework/events/timer.h"

namespace mirvo {
namespace {

constexpr Cell kUp = Step(OrientationType::Up);
constexpr Cell kDown = Step(OrientationType::Down);

bool IsFree(Cell cell) { return DropManage::isCanBeFall(cell.row, cell.col); }

bool HasFreeCell() {
  for (const Cell cell : AllCells()) {
    if (IsFree(cell)) return true;
  }
  return false;
}

/// The first cell below that is not a gap.
Cell PastGaps(Cell cell) {
  do cell = cell + kDown;
  while (GroundAt(cell) == Ground::Gap);
  return cell;
}

/// Where an item slides that can't fall straight; `kNoCell` when it stays. Only a step draws the side.
Cell SlideFrom(Cell cell, bool drawsSide) {
  const auto takes = [](Cell side) { return IsFree(side) && !ifHavaObjectCanVerticalfallInto(side); };
  const Cell left = cell + Step(OrientationType::LeftDown);
  const Cell right = cell + Step(OrientationType::RightDown);
  if (!takes(left)) return takes(right) ? right : kNoCell;
  // Drawn only when there is a choice, so that the time that a board lies still changes nothing in a replay.
  return takes(right) && drawsSide && Random::Game().Int(0, 2) == 1 ? right : left;
}

/// The route of an item from its cell, without the item's own test.
Cell RouteFrom(Cell start, std::vector<Cell>& route, bool drawsSide) {
  const Ref<Candy> candy = Board().GetCandy(start);
  // A waffle stops just below the collect line, where it is collected.
  const int lowestRow = candy && candy->objKey == GameObjKey::H ? std::max(Board().downCollectIndex - 1, 0) : 0;
  route.assign(1, start);
  while (route.back().row > lowestRow) {
    const Cell cell = route.back();
    const Cell below = PastGaps(cell);
    if (!Board().GetCandy(below) && GroundAt(below) == Ground::Open) {
      while (route.back().row > std::max(below.row, lowestRow)) route.push_back(route.back() + kDown);
    } else if (const Cell side = SlideFrom(cell, drawsSide); side != kNoCell) {
      route.push_back(side);
    } else {
      break;
    }
  }
  return route.back();
}

/// Where the refill enters a column; `kNoCell` when it is closed.
Cell EntryOf(int col) {
  for (Cell cell{DataManage::GribHeight() - 1, col}; cell.row >= 0; --cell.row) {
    const Ground ground = GroundAt(cell);
    if (ground == Ground::Open) return cell;
    if (IsClosed(ground)) break;
  }
  return kNoCell;
}

std::string KeyToSpawn(Cell target) {
  GameManage& board = Board();
  std::string key = CandyManage::Instance->GetRandomCandy({}, target.row, target.col);
  if (!board.bCreateTarget || board.iCreateTarget4Num <= 0 || !board.GetFloor(target)->isCanyFallTarget4()) return key;
  board.bCreateTarget = false;
  board.iCreateTarget4Num = 0;
  return board.sCreateTargetKey;
}

/// The `count`th item of a stream sinks into the entrance as a copy, since the item itself is at the exit already.
void SinkCopy(Candy& candy, Cell from, int count) {
  std::vector<Vec2> path;
  for (int step = 0; step <= count; ++step) path.push_back(GameManage::GetPositionByRowCol(from + kDown * step));
  const Ref<Candy> copy = candy.MakePortalCopy();
  copy->object->SetLocalPosition(path.front());
  copy->fallingActionChuanSong(std::move(path));
}

/// Lights a portal's end once that many items have passed.
void FlashPortal(Cell end, int itemsBefore) {
  constexpr float kPacePerItem = 0.8f;
  const Ref<Floor> floor = Board().GetFloor(end);
  const float delay = Board().DropSpeed * static_cast<float>(itemsBefore) * kPacePerItem;
  Timer::DelayCallBack(delay, {floor, &Floor::ShowChuanSongMen});
}

/// The `count`th item of a stream starts that many cells above the exit, where it must not be seen.
void HideUntilOut(Candy& candy, int count) {
  const Ref<Object> picture = candy.candySprite->object;
  picture->SetActive(false);
  const float time = Board().DropSpeed * std::sqrt(static_cast<float>(count - 1)) - 0.1f;
  Board().StartRoutine(DropManage::PlayShow(time, picture));
}

}  // namespace

void DropManage::FallingObject() {
  if (CandyChange::Instance->isDebug || !HasFreeCell()) return;
  for (const Cell cell : AllCells()) ObjectFalling(cell.row, cell.col);
  for (int col = 0; col < DataManage::GribWidth(); ++col) CreatObjectFillEmpty(col);
  for (const Cell cell : AllCells()) {
    if (cell.row > 0) ChuansongFalling(cell.row, cell.col);
  }
}

void DropManage::ExitGame() { fallingIfmList_.clear(); }

bool DropManage::isCanFall(int row, int col) {
  const Ref<Candy> candy = Board().GetCandy(row, col);
  return candy && candy->IsCanMove();
}

bool DropManage::isCanBeFall(int row, int col) {
  return !Board().GetCandy(row, col) && IsPlayable(GroundAt({row, col}));
}

void DropManage::ObjectFalling(int row, int col) {
  if (!isCanFall(row, col)) return;
  const Cell target = decideFallingIndex({row, col});
  if (target == Cell{row, col}) return;

  const Ref<Candy> candy = Board().GetCandy(row, col);
  candy->FallingAction(Path(0));
  candy->SetRowAndCol(target.row, target.col);
  for (int above = row + 1; above < DataManage::GribHeight(); ++above) ObjectFalling(above, col);
  CreatObjectFillEmpty(col);
}

Cell DropManage::decideFallingIndex(Cell start) { return RouteFrom(start, fallingIfmList_, /*drawsSide=*/true); }

bool DropManage::HasFallsToCome() {
  if (!HasFreeCell()) return false;
  std::vector<Cell> route;
  for (const Cell cell : AllCells()) {
    if (isCanFall(cell.row, cell.col) && RouteFrom(cell, route, /*drawsSide=*/false) != cell) return true;
    if (cell.row > 0 && IsFree(cell) && GroundAt(cell) == Ground::Roofed) {
      const Cell entrance = PortalEntranceOf(cell);
      if (isCanFall(entrance.row, entrance.col)) return true;
    }
  }
  for (int col = 0; col < DataManage::GribWidth(); ++col) {
    if (IsFree(EntryOf(col))) return true;
  }
  return false;
}

std::vector<Vec2> DropManage::Path(int cellsAbove) const {
  std::vector<Vec2> path;
  path.reserve(fallingIfmList_.size() + static_cast<std::size_t>(cellsAbove));
  for (int height = cellsAbove; height > 0; --height) {
    path.push_back(GameManage::GetPositionByRowCol(fallingIfmList_.front() + kUp * height));
  }
  for (const Cell cell : fallingIfmList_) path.push_back(GameManage::GetPositionByRowCol(cell));
  return path;
}

void DropManage::CreatObjectFillEmpty(int col) {
  const Cell entry = EntryOf(col);
  if (!IsFree(entry)) return;
  int count = 0;
  do creatObjectFill(entry, ++count);
  while (IsFree(entry) || decideFallingIndex(entry) != entry);
}

void DropManage::creatObjectFill(Cell entry, int count) {
  const Cell target = decideFallingIndex(entry);
  const Ref<Candy> candy = CandyManage::CandyInstantiate(target.row, target.col, KeyToSpawn(target), false, true);
  candy->object->SetLocalPosition(GameManage::GetPositionByRowCol(entry + kUp * count));
  candy->FallingAction(Path(count));
}

void DropManage::ChuansongFalling(int row, int col) {
  const Cell exit{row, col};
  if (!IsFree(exit) || GroundAt(exit) != Ground::Roofed) return;
  const Cell entrance = PortalEntranceOf(exit);
  if (!isCanFall(entrance.row, entrance.col)) return;

  decideFallingIndex(exit);
  const int room = static_cast<int>(fallingIfmList_.size());
  for (int count = 1; count <= room && IsFree(exit); ++count) {
    const Cell from = entrance + kUp * (count - 1);
    if (!isCanFall(from.row, from.col)) return;
    PassThroughPortal(from, entrance, exit);
    // Whatever lies above a closed cell belongs to another part of the board.
    if (GroundAt(from) == Ground::Roofed) return;
  }
}

void DropManage::PassThroughPortal(Cell from, Cell entrance, Cell exit) {
  const int count = from.row - entrance.row + 1;
  const Ref<Candy> candy = Board().GetCandy(from);
  const Cell target = decideFallingIndex(exit);
  candy->SetRowAndCol(target.row, target.col);
  candy->object->SetLocalPosition(GameManage::GetPositionByRowCol(exit + kUp * count));
  candy->fallingActionChuanSong2(Path(count));

  SinkCopy(*candy, from, count);
  HideUntilOut(*candy, count);
  FlashPortal(exit, count - 1);
  FlashPortal(entrance, count);

  CreatObjectFillEmpty(exit.col);
  ObjectFalling(from.row + 1, from.col + 1);
  ObjectFalling(from.row + 2, from.col - 1);
  ObjectFalling(from.row + 2, from.col + 1);
  CreatObjectFillEmpty(entrance.col);
}

Routine DropManage::PlayShow(float time, Ref<Object> obj) {
  co_await Seconds(time);
  if (obj) obj->SetActive(true);
}

}  // namespace mirvo
