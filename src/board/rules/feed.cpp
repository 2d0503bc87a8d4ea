#include "board/rules/feed.h"

#include "board/game_manage.h"
#include "board/layers/floor.h"
#include "board/level_file.h"
#include "board/pieces/candy.h"

namespace mirvo {
namespace {

constexpr Cell kUp = Step(OrientationType::Up);
constexpr Cell kUpLeft = Step(OrientationType::LeftUp);
constexpr Cell kUpRight = Step(OrientationType::RightUp);

int TopRow() { return DataManage::GribHeight() - 1; }

/// The cell and those above it, upwards.
CellRange ColumnFrom(Cell cell) { return {cell, {TopRow(), cell.col}}; }

bool LetsFallIn(Ground ground) { return ground == Ground::Open || ground == Ground::Gap; }

bool HoldsLooseItem(Cell cell) {
  const Ref<Candy> candy = Board().GetCandy(cell);
  return candy && candy->IsCanDrop();
}

bool HoldsFixedItem(Cell cell) { return Board().GetCandy(cell) && !HoldsLooseItem(cell); }

/// For a cell just below the top row: false when a fixed item there shuts it off.
bool CheckTopDown(Cell cell) { return GroundAt(cell) != Ground::Open || !HoldsFixedItem(cell + kUp); }

/// Whether the refill reaches the cell.
bool FindUp(Cell cell) {
  for (const Cell above : ColumnFrom(cell)) {
    if (HoldsFixedItem(above) || IsClosed(GroundAt(above))) return false;
  }
  return true;
}

/// Whether an item is waiting to come out at the cell, after any number of portals.
bool CheckChuanSong(Cell exit) {
  // Portals may lead in a circle, which a chain longer than the board has cells must have done.
  for (int hops = DataManage::GribWidth() * DataManage::GribHeight(); hops > 0; --hops) {
    Cell source = PortalEntranceOf(exit);
    while (!Board().OutOfBounds(source) && GroundAt(source) != Ground::Roofed && !Board().GetCandy(source)) {
      source = source + kUp;
    }
    if (GroundAt(source) != Ground::Roofed) return HoldsLooseItem(source);
    exit = source;
  }
  return false;
}

/// Whether a portal above the cell feeds it.
bool CheckChuansongDrop(Cell cell) {
  for (const Cell above : ColumnFrom(cell)) {
    const Ground ground = GroundAt(above);
    if (ground == Ground::Roofed && CheckChuanSong(above)) return true;
    if (ground == Ground::Wall || HoldsFixedItem(above)) return false;
  }
  return false;
}

/// The first cell from this one up that holds an item or is closed; else the top one.
Cell ShaftEnd(Cell cell) {
  while (cell.row < TopRow() && !Board().GetCandy(cell) && !IsClosed(GroundAt(cell))) cell = cell + kUp;
  return cell;
}

/// Whether an item will slide into the empty shaft higher up, and so fall to its foot.
bool IsShaftFedFromSide(Cell foot, Cell end) {
  for (Cell cell = foot; cell.row < end.row - 1; cell = cell + kUp) {
    const Cell above = cell + kUp;
    if (const Ground ground = GroundAt(above); ground == Ground::Gap || ground == Ground::Wall) return false;
    if ((HoldsLooseItem(above + kUpLeft) || HoldsLooseItem(above + kUpRight)) && LetsFallIn(GroundAt(cell))) {
      return true;
    }
  }
  return false;
}

/// Whether an item is in the cell or one step from it: straight above or, past a closed cell there, diagonally.
bool FindPath(Cell cell) {
  if (IsClosed(GroundAt(cell))) return false;
  if (cell.row == TopRow() || FindUp(cell)) return true;
  if (Board().GetCandy(cell)) return HoldsLooseItem(cell);
  if (!IsClosed(GroundAt(cell + kUp))) return HoldsLooseItem(cell + kUp);
  const auto feeds = [](Cell source) { return LetsFallIn(GroundAt(source)) && HoldsLooseItem(source); };
  return feeds(cell + kUpLeft) || feeds(cell + kUpRight);
}

}  // namespace

Ground GroundAt(Cell cell) {
  const Ref<Floor> floor = Board().GetFloor(cell);
  if (!floor) return Ground::Missing;
  if (floor->IsNull()) return floor->isCanBeFall() ? Ground::Gap : Ground::Wall;
  return floor->isCanBeFall() ? Ground::Open : Ground::Roofed;
}

Cell PortalEntranceOf(Cell exit) {
  const std::optional<PortalEnd> end = LevelData::GetPortal(Board().GetChuanSong(exit.row, exit.col));
  return end && !end->isEntrance ? Board().GetChuanSongOut(end->number) : kNoCell;
}

bool ifHavaObjectCanVerticalfallInto(Cell cell) {
  if (cell.row == TopRow() - 1 && !CheckTopDown(cell)) return false;
  if (FindUp(cell) || CheckChuansongDrop(cell)) return true;
  const Cell end = ShaftEnd(cell);
  return HoldsLooseItem(end) || IsShaftFedFromSide(cell, end) || FindPath(cell + kUp);
}

}  // namespace mirvo
