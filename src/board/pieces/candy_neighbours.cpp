// What an item sees around itself: neighbours, runs of its colour, and squares.
#include "board/game_manage.h"
#include "board/layers/top.h"
#include "board/pieces/candy.h"
#include "board/rules/candy_manage.h"

namespace mirvo {

bool Candy::isCanMatchRemove() const { return CanMatch3() && TopManage::CheckObjMatch(row, col); }

bool Candy::CanJoinMatch() const { return GetIsNone() && Board().GetFloor(GetCell()) && isCanMatchRemove(); }

// Each filter applies only when its flag is set. An empty cell and an item that fails a filter
// both give an empty reference.
Ref<Candy> Candy::Neighbour(Side side, bool equalType, bool isNone) const {
  const Ref<Candy> other = Board().GetCandy(GetCell() + Step(side));
  if (!other || (equalType && other->candyType != candyType) || (isNone && !other->GetIsNone())) return {};
  return other;
}

// The item itself is not counted: two matching items followed by a different one give 2.
// `MatchesWith` is also handed the null of an empty cell, which must end the run.
int Candy::RunLength(Side side) const {
  const auto continuesRun = [&](Cell cell) { return MatchesWith(Board().GetCandy(cell).Get()); };
  int length = 0;
  while (continuesRun(GetCell() + Step(side) * (length + 1))) ++length;
  return length > 0 && CanJoinMatch() ? length : 0;
}

// Lists the nearest item first, retracing the cells that `RunLength` has counted.
CandyList Candy::Run(Side side) const {
  CandyList run(static_cast<std::size_t>(RunLength(side)));
  Cell cell = GetCell();
  for (Ref<Candy>& item : run) {
    cell = cell + Step(side);
    item = Board().GetCandy(cell);
  }
  return run;
}

CandyList Candy::Line(Side first, Side second, Ref<Candy> bonus, bool checkNum) const {
  const CandyList before = Run(first);
  const CandyList after = Run(second);
  // Without `checkNum`, the lists are joined even if both are empty, so the bonus still reaches
  // `ListPlus`.
  if (checkNum && before.empty() && after.empty()) return {};
  return CandyManage::ListPlus(before, after, bonus);
}

CandyList Candy::GetRound(bool equalType, int index) const {
  const Cell reach{index, index};
  return ItemsIn({GetCell() - reach, GetCell() + reach}, equalType);
}

// The square reaches one cell further on a single side, as each true comparison adds 1. With index
// 1 and type 4, it extends {1, 1} before the item and {2, 1} after it. Other types give an empty
// list.
CandyList Candy::GetRound2(int type, bool equalType, int index) const {
  if (type < 1 || type > 4) return {};
  const Cell before{index + (type == 3), index + (type == 1)};
  const Cell after{index + (type == 4), index + (type == 2)};
  return ItemsIn({GetCell() - before, GetCell() + after}, equalType);
}

// This item is not left out, so it appears in its own square whenever the board holds it there.
CandyList Candy::ItemsIn(CellRange cells, bool equalType) const {
  CandyList items;
  for (const Cell cell : cells) {
    const Ref<Candy> item = Board().GetCandy(cell);
    if (item && (!equalType || item->candyType == candyType)) items.push_back(item);
  }
  return items;
}

}  // namespace mirvo
