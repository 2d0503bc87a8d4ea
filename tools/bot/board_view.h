// The board as the bot sees it: what matches, what may be swapped, and what a hit on each cell is worth.
#pragma once

#include "board/grid.h"

namespace mirvo {

struct ItemView {
  static constexpr int kEmpty = -1;

  int type = kEmpty;
  SkillType special = SkillType::None;
};

struct CellView {
  ItemView item;
  bool swaps = false;
  /// No cover keeps the item out of a match.
  bool matches = false;
  bool hasHoney = false;
  /// Of a hit on the cell itself, of one that also spreads honey there, and of a match next to it.
  float hitWorth = 0, honeyWorth = 0, besideWorth = 0;

  /// The colour that it can match by, if any.
  int Color() const { return matches && IsColor(item.type) ? item.type : ItemView::kEmpty; }
};

using BoardView = Grid<CellView>;

BoardView LookAtBoard();

}  // namespace mirvo
