// Whether an empty cell is going to be filled from above: by the refill, by a portal or by an item on its way. Gravity
// lets an item slide sideways only into a cell that is not, so that columns fall straight wherever they can.
#pragma once

#include "board/grid.h"

namespace mirvo {

/// What a cell's floor means to a falling item.
enum class Ground {
  Missing,
  /// Holds an item, which may fall in from above.
  Open,
  /// Holds an item, but nothing falls in from above: a portal's exit.
  Roofed,
  /// A hole that items fall through.
  Gap,
  /// A hole that stops them.
  Wall,
};

Ground GroundAt(Cell cell);

constexpr bool IsPlayable(Ground ground) { return ground == Ground::Open || ground == Ground::Roofed; }
constexpr bool IsClosed(Ground ground) { return ground == Ground::Roofed || ground == Ground::Wall; }

/// The entrance of the portal that comes out at the cell; `kNoCell` when none does.
Cell PortalEntranceOf(Cell exit);

bool ifHavaObjectCanVerticalfallInto(Cell cell);

}  // namespace mirvo
