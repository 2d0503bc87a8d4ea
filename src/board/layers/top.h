// Covers: jelly, crates and webs over a cell's item. A covered item neither falls nor swaps, and the cover takes the
// hits that were meant for it.
#pragma once

#include "board/layers/layer_piece.h"
#include "framework/singleton.h"

namespace mirvo {

class Top : public LayerPiece {
 public:
  /// Set while it takes a neighbour's hit, so that it takes only one in a match pass.
  bool isLock = false;

  void Init(std::string_view newKey, int newRow, int newCol);

  /// A full hit: the cover becomes the next weaker one, or goes.
  virtual void Remove() = 0;
  /// The hit from a removal next to it, which not every cover minds.
  virtual void RemoveByGround(bool removeBySkill) = 0;

  virtual bool isRemoveByGround() const = 0;
  /// Whether it also minds a neighbour that a special took.
  virtual bool RemoveByGroundSkill() const = 0;
  /// Whether the item below may match.
  virtual bool isDownMatch() const = 0;
  /// Whether a colour bomb may pick the item below.
  virtual bool SelectByC() const = 0;
  virtual bool NextLevel() const = 0;
  virtual int GetTopType() const = 0;

 protected:
  virtual void InitRes() = 0;
  void RemoveEnd();
};

class TopManage : public Singleton<TopManage> {
 public:
  static void InitTop();
  static void TopInstantiate(int row, int col, std::string_view key);

  // These do nothing on a cell without a cover.
  static void CheckRemove(int row, int col);
  static void CheckRemoveByGround(int row, int col, bool removeBySkill);

  /// Whether no cover keeps the cell's item from matching.
  static bool CheckObjMatch(int row, int col);
  /// The covers above, below, right and left of the cell.
  static std::vector<Ref<Top>> GetTopRound(int row, int col);
};

}  // namespace mirvo
