// Gravity. A step sends every item that can move along its route, refills the columns from above, and passes items
// through portals. An item takes its new cell at once, and is busy until its fall has been shown.
#pragma once

#include <vector>

#include "board/grid.h"
#include "framework/singleton.h"

namespace mirvo {

class Candy;

class DropManage : public Singleton<DropManage> {
 public:
  /// One gravity step.
  void FallingObject();
  /// Lets the cell's item fall, if it can, and then those above it.
  void ObjectFalling(int row, int col);
  /// Spawns items into the column until its entry is taken.
  void CreatObjectFillEmpty(int col);
  /// When the cell is an empty portal exit, brings items through for it and the cells below it.
  void ChuansongFalling(int row, int col);
  void ExitGame();

  /// Whether the next step would move or bring in an item: until then the board has not settled, though every item
  /// may be idle between two steps. Draws nothing from the game's random stream.
  bool HasFallsToCome();

  /// Whether an item stands there that can move.
  static bool isCanFall(int row, int col);
  /// Whether the cell is playable and empty.
  static bool isCanBeFall(int row, int col);

  /// Activates the object after that time, and not before the next frame.
  static Routine PlayShow(float time, Ref<Object> obj);

 private:
  /// Makes `fallingIfmList_` the route from a cell, and answers where it ends.
  Cell decideFallingIndex(Cell start);
  /// Spawns the `count`th item of a refill.
  void creatObjectFill(Cell entry, int count);
  /// Moves the item at `from`, the entrance or a cell above it, to where it lands below the exit.
  void PassThroughPortal(Cell from, Cell entrance, Cell exit);
  /// The centres of the `cellsAbove` cells over the route's start, from the top, and then of the route.
  std::vector<Vec2> Path(int cellsAbove) const;

  /// The route of the fall being decided, from its start to its target.
  std::vector<Cell> fallingIfmList_;
};

}  // namespace mirvo
