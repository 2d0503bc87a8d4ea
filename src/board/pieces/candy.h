// An item of the candy layer: a candy, a special or an obstacle. This is what the rules see of it: its cell, kind and
// states, its neighbours and runs, and the operations that move and remove it, which `CandyObj` carries out.
//
// Items are pooled, so a `Ref` to one stays true after it has gone. Whatever acts on an item later uses `Later`, or
// compares its `Serial`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/grid.h"
#include "board/pieces/piece_info.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"

namespace mirvo {

class Candy;
class Masked;

using CandyList = std::vector<Ref<Candy>>;

/// All that an item forgets when it is reset.
struct CandyStatus {
  CandyState state = CandyState::None;
  CandyMoveState moveState = CandyMoveState::None;
  /// The special that the item is, or the pair that it is about to fire.
  SkillType nowSkillType = SkillType::None;
  /// The special that the item turns into instead of being removed.
  SkillType changeToSkillType = SkillType::None;
  PieceFunction iFuction = PieceFunction::Plain;

  bool isCanDrop = true;
  bool isCanChange = true;
  /// The item that the player dragged.
  bool isSelect = false;
  bool onShaking = false;
  /// Already picked by the win bonus.
  bool isWinRandomCandy = false;

  // Locks.
  /// Took a hit in this match pass.
  bool isLock = false;
  /// Has only just begun to wait for its second blast.
  bool isLockShake = false;
  /// Took a hit in this cascade.
  bool bStrawberryLock = false;
  /// A clam that is still opening.
  bool bFishLock = false;
  /// False for a pot that goes with its group, whatever its level and locks.
  bool checkNextLevel = true;

  // The removal.
  /// The effect that takes the item; `None` for a match.
  SkillType removeBySkil = SkillType::None;
  /// On a colour bomb: the special that it was swapped with.
  SkillType removeCBySkil = SkillType::None;
  /// Taken by a colour bomb, and free to fall until its beam arrives.
  bool removeByC = false;
  int removeByCandyType = -1;
  /// On the first of two colour bombs: the side of the second, as `GetRound2` takes it.
  int removeTypeByCC = 1;
  /// The removal spreads the under-layer piece.
  bool isAffectD = false;
  /// The removal plays the pop.
  bool isRemoveScale = true;
  /// Has slid into a new special, and goes unseen.
  bool skillCompoundMove = false;

  // Obstacles.
  /// The part of a 2 by 2 piece: 1 top left, 2 top right, 3 bottom left, 4 bottom right.
  int iIndex = 1;
  int strawberryNum = 0;
  std::vector<Ref<Object>> strawberryList;
  int breadmakerIndex = 0;
  int mqLevel = 1;
  /// The skeleton of an animated piece, and the stick that joins a pot to its neighbours.
  Ref<Object> Anim, Anim2;
};

class Candy : public Component, public CandyStatus {
 public:
  int row = 0;
  int col = 0;
  std::string key;
  GameObjKey objKey = GameObjKey::A;
  int candyType = 0;

  /// The picture moves inside the cell, and takes the special's overlay, the shadow and the effects with it.
  Ref<SpriteRenderer> candySprite, candySkillSprite, candyShadowSprite;
  Ref<Object> fxParent, tipFX;

  // Life.
  /// Without `isSetCandy` the item is only a copy to look at, and not on the grid.
  void Init(std::string_view newKey, int newRow, int newCol, bool isSetCandy, int index);
  virtual void Reset();
  /// Becomes a fresh item of another key.
  void ChangeTo(std::string_view newKey) { Init(newKey, row, col, true, 1); }
  /// The look and abilities of `key`.
  virtual void InitRes(bool isSetCandy, int index) = 0;
  /// Ends this use of the item: its tweens, routines, effects and `Later` calls.
  void Retire();
  /// Changes at every reset and recycling.
  int Serial() const { return serial_; }
  /// Calls after that much game time, unless the item has gone by then.
  void Later(float seconds, std::function<void()> call);
  const PieceInfo& Piece() const { return PieceInfo::Of(objKey); }

  // Cell.
  Cell GetCell() const { return {row, col}; }
  /// Empties the old cell.
  void SetRowAndCol(int newRow, int newCol);
  /// Leaves the old cell for another item to fill.
  void ChangeRowAndCol(int newRow, int newCol);

  // State.
  /// From `ShakeRemove` on the state only rises, unless `execute`. Nothing changes `RemoveEnd`.
  void SetState(CandyState candystate, bool execute = false);
  CandyState GetState() const { return state; }
  bool IsMoving() const { return moveState != CandyMoveState::None; }
  /// Idle.
  bool GetIsNone() const { return state == CandyState::None && !IsMoving(); }
  bool GetIsWaitRemove() const { return state == CandyState::WaitRemove && !IsMoving(); }
  /// At rest, and either idle or a special that has fired.
  bool CheckShakeRemove() const;
  void SetSkill(SkillType type) { changeToSkillType = type; }
  void SetIsAffectD(bool spreads) { isAffectD = spreads; }
  bool GetIsAffectD() const { return isAffectD; }
  PieceFunction GetFuction() const { return iFuction; }

  // Abilities.
  bool IsCovered() const;
  bool IsCanDrop() const { return isCanDrop && !IsCovered(); }
  bool IsCanChange() const { return isCanChange; }
  /// May begin to fall now.
  bool IsCanMove() const;
  /// A booster may be used on it.
  bool IsCanProp(int /*propIndex*/) const { return GetIsNone() && objKey != GameObjKey::H; }
  bool CanMatch3() const { return IsColor(candyType); }
  /// Can match, and its cover lets it.
  bool isCanMatchRemove() const;
  /// May take part in a match now: idle, on a floor, of a colour, and its cover lets it. The match pass, the search
  /// for moves and the reshuffle's test for a match all ask this, so that what one sees as a match the others do too.
  bool CanJoinMatch() const;
  /// Whether `other` is there and would match with this item.
  bool MatchesWith(const Candy* other) const { return other && other->candyType == candyType && other->CanJoinMatch(); }
  bool RemoveBySkill() const { return Piece().hitBySpecial || (objKey == GameObjKey::H && IsCovered()); }
  bool ByGroundRemove() const { return Piece().hitByNeighbour; }
  bool RemoveByGroundSkill() const { return Piece().hitBySpecialNeighbour; }
  PieceFunction GetFunction() const { return Piece().function; }

  // Neighbours. With `equalType` only one of the same colour type is answered, and with `isNone` only an idle one.
  using Side = OrientationType;
  Ref<Candy> Neighbour(Side side, bool equalType, bool isNone) const;
  Ref<Candy> GetLeftCandy(bool equalType, bool isNone) const { return Neighbour(Side::Left, equalType, isNone); }
  Ref<Candy> GetRightCandy(bool equalType, bool isNone) const { return Neighbour(Side::Right, equalType, isNone); }
  Ref<Candy> GetUpCandy(bool equalType, bool isNone) const { return Neighbour(Side::Up, equalType, isNone); }
  Ref<Candy> GetDownCandy(bool equalType, bool isNone) const { return Neighbour(Side::Down, equalType, isNone); }
  Ref<Candy> GetLeftUpCandy(bool equal, bool isNone) const { return Neighbour(Side::LeftUp, equal, isNone); }
  Ref<Candy> GetLeftDwonCandy(bool equal, bool isNone) const { return Neighbour(Side::LeftDown, equal, isNone); }
  Ref<Candy> GetRightUpCandy(bool equal, bool isNone) const { return Neighbour(Side::RightUp, equal, isNone); }
  Ref<Candy> GetRightDownCandy(bool equal, bool isNone) const { return Neighbour(Side::RightDown, equal, isNone); }

  // Runs: the idle items of this colour that can match, in a line from here, nearest first.
  /// For the scans, which must not allocate.
  int RunLength(Side side) const;
  CandyList Run(Side side) const;
  CandyList GetLeft() const { return Run(Side::Left); }
  CandyList GetRight() const { return Run(Side::Right); }
  CandyList GetUp() const { return Run(Side::Up); }
  CandyList GetDown() const { return Run(Side::Down); }
  /// Both runs with `bonus` between them, from the left or the top. With `checkNum`, empty when there is no run.
  CandyList GetRow(Ref<Candy> bonus, bool checkNum) const { return Line(Side::Left, Side::Right, bonus, checkNum); }
  CandyList GetCol(Ref<Candy> bonus, bool checkNum) const { return Line(Side::Up, Side::Down, bonus, checkNum); }

  // Areas, in scan order and with the item itself.
  /// The square that reaches `index` cells from here.
  CandyList GetRound(bool equalType, int index) const;
  /// The same with one more line: `type` 1 on the left, 2 on the right, 3 below, 4 above.
  CandyList GetRound2(int type, bool equalType, int index) const;

  // Drawing.
  /// The picture's order; the overlay is just above it.
  void SetSortingOrder(int order);
  /// Shows the item above the whole board, and beyond its edge.
  void Raise();
  void Lower();

  // Motion.
  /// The move of a swap, to a position in the world.
  virtual void Spawn(Vec2 NewPos, bool isSelcet) = 0;
  /// The move out to the other item and back, of a refused swap.
  virtual void SetBackAnimation(Ref<Candy> other, bool isSelcet) = 0;
  /// Paths are in the board's own space.
  virtual void FallingAction(std::vector<Vec2> path) = 0;
  /// A copy that looks the same and shakes if this does. It is off the grid, and the caller places it.
  virtual Ref<Candy> MakePortalCopy() = 0;
  /// That copy sinks into the portal, and then returns to the pool.
  virtual void fallingActionChuanSong(std::vector<Vec2> path) = 0;
  /// The item itself comes out at the other end.
  virtual void fallingActionChuanSong2(std::vector<Vec2> path) = 0;
  /// Slides into the cell of a new special.
  virtual void MoveTo(Ref<Object> targetTrans) = 0;
  virtual void MoveTo(Vec2 targetPos) = 0;

  // Animation.
  virtual void ChangeToSkilAnim() = 0;
  /// Trembles until the item is removed or idle again.
  virtual void CCShake() = 0;
  virtual void ShowTip() = 0;
  virtual void ShowTipMove(Ref<Candy> moveto, int layer) = 0;
  virtual void PlaySwop(int Direction) = 0;
  /// Builds the skeleton of an animated piece anew, to suit its cover and neighbours.
  virtual void RefreshAnim() = 0;

  // Removal.
  /// Marks the item, and starts its removal after `delay`.
  void Take(int byCandyType, float delay, bool affectD = false);
  /// Marks the item, and starts its removal at once.
  void TakeNow(int byCandyType, bool affectD = false);
  /// Starts the removal of a marked item, the second blast of a shaking special, or the end of one that has fired.
  virtual void WaitRemove(bool delayRemove, int byCandyType, float delayTime, bool affectD) = 0;
  /// The hit from a removal beside it.
  virtual void RemoveByGround(bool removeBySkill, SkillType skilltype) = 0;
  /// Changes nothing: every removal passes its hits on to the neighbours, whatever took the item.
  void SetCheckGround(bool /*isRemoveBySkill*/) {}
  virtual void UseSkill(SkillType skilltype, int byCandyType) = 0;
  /// `initGameSkill` is for a special that the level places, and `initCandy` makes no sound.
  virtual void ChangeToSkill(SkillType type, bool initGameSkill, bool initCandy) = 0;
  virtual void SetSkillSprite() = 0;

 protected:
  void SetKey(const PieceInfo& piece);
  /// Empties the item's cell, unless another item has taken it.
  void LeaveCell();

  Ref<Masked> masked_;

 private:
  CandyList Line(Side first, Side second, Ref<Candy> bonus, bool checkNum) const;
  CandyList ItemsIn(CellRange cells, bool equalType) const;

  int serial_ = 0;
};

}  // namespace mirvo
