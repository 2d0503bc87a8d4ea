// The floor says which cells are playable, which are holes, and where items may fall. It is built first and never
// changes during a level. With it come the mask that keeps items inside the board, and the board's outline.
#pragma once

#include "board/layers/corner.h"
#include "board/layers/layer_piece.h"
#include "framework/singleton.h"

namespace mirvo {

class Floor : public LayerPiece {
 public:
  void Init(std::string_view newKey, int newRow, int newCol);

  /// A hole holds no item.
  bool IsNull() const { return isNull_; }
  /// Whether items may fall in from above or, for a hole, through.
  bool isCanBeFall() const { return canBeFall_; }
  /// Whether the level starts with a candy here.
  bool IsInitCreate() const { return key != "K"; }
  /// Whether a goal piece that must be brought down may be spawned into this cell.
  bool isCanyFallTarget4() const;

  /// Flashes the portal's mark as an item passes.
  virtual void ShowChuanSongMen() = 0;

 protected:
  virtual void InitFloorObj() = 0;

 private:
  bool isNull_ = false;
  bool canBeFall_ = false;
};

class FloorManage : public Singleton<FloorManage> {
 public:
  static void InitFloor();
  static void FloorInstantiate(int row, int col, std::string_view key);
  static void CornerInit();
  static void CornerInstantiate(int row, int col, CornerType type, CornerDirectionType direction, CornerABType half);
  /// A tutorial's highlight on a cell.
  static Ref<Object> GuidInstantiate(int row, int col);

  /// True for a hole, and outside the board.
  static bool isNullGrid(int row, int col);
  static bool CheckSubNull(int x, int y) { return isNullGrid(y, x); }
  static bool isCreateCandy(int row, int col);
};

}  // namespace mirvo
