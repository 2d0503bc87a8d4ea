// The under-layer: ice, which wears away as items are removed on it, and honey, which those items spread.
#pragma once

#include "board/layers/layer_piece.h"
#include "framework/singleton.h"

namespace mirvo {

class Down : public LayerPiece {
 public:
  void Init(std::string_view newKey, int newRow, int newCol);

  /// A hit: the piece becomes the next weaker one, or goes.
  virtual void Remove() = 0;

  /// Whether a removal on the cell hits the piece.
  virtual bool isRemoveByObj() const = 0;
  /// Whether items that are removed on it spread it.
  virtual bool isAffectByObj() const = 0;
  virtual bool NextLevel() const = 0;

 protected:
  virtual void InitRes() = 0;
  /// Goes, which may uncover a collect piece.
  void RemoveEnd();
};

class DownManage : public Singleton<DownManage> {
 public:
  static void InitDown();
  static void DownInstantiate(int row, int col, std::string_view key);

  /// An item was removed on the cell.
  static void CheckRemove(int row, int col);
  /// Spreads honey onto the cell, if nothing lies there.
  static void AffectD(int row, int col);
};

}  // namespace mirvo
