// The measures of the current board: its size, which the level sets and which outlasts it, and the speed of a swap.
#pragma once

#include "board/grid.h"
#include "framework/singleton.h"

namespace mirvo {

class DataManage : public Singleton<DataManage> {
 public:
  /// The most rows or columns that fit the screen.
  static constexpr int kMaxSide = 9;
  /// Seconds that a swapped item takes for one world unit.
  static constexpr float fSpeed = 0.18f;

  static int GribWidth() { return Instance.Get()->width_; }
  static int GribHeight() { return Instance.Get()->height_; }
  static void SetSize(int width, int height) {
    Instance->width_ = width;
    Instance->height_ = height;
  }

  /// Whether the tables come from local files instead of the packaged resources.
  static constexpr bool GetIsLocalData() { return false; }

 private:
  int width_ = kMaxSide;
  int height_ = kMaxSide;
};

/// Every cell of the board, in scan order.
inline CellRange AllCells() { return {{0, 0}, {DataManage::GribHeight() - 1, DataManage::GribWidth() - 1}}; }

}  // namespace mirvo
