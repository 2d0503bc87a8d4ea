// Pieces of one to nine cells that lie buried below the under-layer. One is collected as soon as nothing is left on any
// of its cells. A piece is stored at its anchor, which is its top left cell.
#pragma once

#include "board/layers/layer_piece.h"
#include "framework/singleton.h"

namespace mirvo {

class Collect : public LayerPiece {
 public:
  bool isRemove = false;

  /// Without `setCollect` the piece is only a picture, and not entered in the grid.
  void Init(std::string_view newKey, int newRow, int newCol, bool setCollect);

  /// Collects the piece if it lies free.
  virtual void CheckRemove() = 0;
  virtual void Remove() = 0;

 protected:
  virtual void InitRes(bool setCollect) = 0;
  void RemoveEnd();
};

class CollectObj final : public Collect {
 public:
  void CheckRemove() override;
  void Remove() override;

  /// Without `setCollect`, turns the key of a lying piece into that of its upright twin and answers 1 for the small
  /// and 2 for the large one. 0 otherwise.
  int GetPosType(bool setCollect);
  /// The picture of the present key.
  Sprite Picture() const;

 private:
  void InitRes(bool setCollect) override;

  std::vector<Cell> checkList;
};

class CollectManage : public Singleton<CollectManage> {
 public:
  static void InitCollect();
  static Ref<Collect> CollectInstantiate(int row, int col, std::string_view key, bool setCollect);
  /// Has every piece look whether it lies free.
  static void CheckRemove();
};

/// Marks the row in which the goal pieces that must be brought down are collected.
class DownCollect : public Component {
 public:
  int index = 0;

  void Init(int collectIndex) { index = collectIndex; }
};

}  // namespace mirvo
