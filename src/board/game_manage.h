// The board: one grid for each layer, the time until which it is busy, and the cascade step of the move. The rules ask
// it what lies at a cell, and reach the level around it through its hooks, which `CandyGameManage` fills.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/data_manage.h"
#include "engine/scene/object.h"

namespace mirvo {

class Candy;
class Collect;
class Down;
class Floor;
class PoolObject;
class Top;

class GameManage : public Component {
 public:
  /// Empty outside the level scene.
  static inline Ref<GameManage> Instance;

  // Set by the template.
  Ref<Object> MaskObjParent, CornerObjParent, FloorObjParent, TopObjParent, DownObjParent, CollectObjParent;
  Ref<Object> CandyObjParent, FXObjParent, UIFXObjParent, GuideObjParent;
  Ref<Object> GuideMask;
  /// Scales the time that a fall takes.
  float DropSpeed = 3.3f;

  /// The board is busy until this moment of game time.
  double delayTime = 0;
  /// The cascade step: 1 at a swap, and one more for each match pass that starts removals.
  int removeIndex = 0;
  /// The row of the collect line; 0 when the level has none.
  int downCollectIndex = 0;
  /// The combo word of this move is still to be shown.
  bool playCombo = true;
  /// Level files are looked for in the local level folder first.
  bool isEditor = false;

  // The spawner of goal pieces.
  /// A goal piece has left the board; arms the spawner once the swap has been processed.
  bool bCheckCreateTarget = false;
  /// The next refill may bring a goal piece.
  bool bCreateTarget = false;
  int iCreateTarget4Num = 0;
  std::string sCreateTargetKey;

  // Cells. Outside the board there is nothing, and nothing is stored.
  bool OutOfBounds(Cell cell) const { return !CandyObjArray_.Contains(cell); }
  bool OutOfBounds(int row, int col) const { return OutOfBounds({row, col}); }

  Ref<Candy> GetCandy(Cell cell) const { return CandyObjArray_.Get(cell); }
  Ref<Floor> GetFloor(Cell cell) const { return FloorObjArray_.Get(cell); }
  Ref<Down> GetDown(Cell cell) const { return DownObjArray_.Get(cell); }
  Ref<Top> GetTop(Cell cell) const { return TopObjArray_.Get(cell); }
  Ref<Collect> GetCollect(Cell cell) const { return CollectObjArray_.Get(cell); }

  Ref<Candy> GetCandy(int row, int col) const { return GetCandy({row, col}); }
  Ref<Floor> GetFloor(int row, int col) const { return GetFloor({row, col}); }
  Ref<Down> GetDown(int row, int col) const { return GetDown({row, col}); }
  Ref<Top> GetTop(int row, int col) const { return GetTop({row, col}); }
  Ref<Collect> GetCollect(int row, int col) const { return GetCollect({row, col}); }
  Ref<PoolObject> GetMask(int row, int col) const { return MaskObjArray_.Get({row, col}); }
  Ref<PoolObject> GetGuid(int row, int col) const { return GuidObjArray_.Get({row, col}); }

  void SetCandy(int row, int col, Ref<Candy> candy) { CandyObjArray_.Set({row, col}, candy); }
  void SetFloor(int row, int col, Ref<Floor> floor) { FloorObjArray_.Set({row, col}, floor); }
  void SetDown(int row, int col, Ref<Down> down) { DownObjArray_.Set({row, col}, down); }
  void SetTop(int row, int col, Ref<Top> top) { TopObjArray_.Set({row, col}, top); }
  void SetCollect(int row, int col, Ref<Collect> collect) { CollectObjArray_.Set({row, col}, collect); }
  void SetMask(int row, int col, Ref<PoolObject> mask) { MaskObjArray_.Set({row, col}, mask); }
  void SetGuid(int row, int col, Ref<PoolObject> guide) { GuidObjArray_.Set({row, col}, guide); }

  /// The level's portal text of the cell; empty outside the board.
  std::string_view GetChuanSong(int row, int col) const;
  /// The "B" cell of a portal, where items go in; `kNoCell` when there is none.
  Cell GetChuanSongOut(int index) const;

  /// The centre of a cell, in the board's own space.
  static Vec2 GetPositionByRowCol(int row, int col);
  static Vec2 GetPositionByRowCol(Cell cell) { return GetPositionByRowCol(cell.row, cell.col); }

  /// These go through the items in scan order, and allocate nothing.
  bool AnyCandy(const auto& test) const {
    for (const Cell cell : CandyObjArray_.Cells()) {
      Candy* const candy = CandyObjArray_[cell].Get();
      if (candy && test(*candy)) return true;
    }
    return false;
  }
  void ForEachCandy(const auto& visit) const {
    AnyCandy([&](Candy& candy) {
      visit(candy);
      return false;
    });
  }

  /// The items in the square that reaches `index` cells from the centre, in scan order.
  std::vector<Ref<Candy>> GetRound(int row, int col, int index) const;
  /// A random plain candy without a cover, if there is one.
  Ref<Candy> GetNoneCandy() const;

  /// Keeps the board busy for at least this long from now.
  void SetDelayTime(float seconds);
  bool IsBusy() const;
  /// Whether every item is idle, however long the board stays busy.
  bool AllIdle() const;
  /// Whether the board has settled: no item busy, and none still to fall or come in. With `shake`, only whether no item
  /// moves or is being removed: specials that have fired or wait for a second blast don't count.
  bool CheckNone(bool shake) const;
  /// Whether no item waits for its second blast.
  bool CheckShake() const;
  /// Whether no item moves.
  bool CheckMove() const;

  static Ref<Object> InstantiateGameObj(Ref<Object> original);

  /// Loads the level and builds its layers. Throws `LevelFileError`, with nothing built, when the file is bad.
  void InitGame(int level, int loseNum, bool isDifficultLevel);
  /// Saves the task counters and returns the layers to their pools, before the scene goes.
  void ExitGame();

  // Hooks.
  virtual void InitGuidData() = 0;
  virtual bool GridCanMove(int row, int col) = 0;
  virtual void GuideCandyChange() = 0;
  virtual void AddScore() = 0;
  virtual int GetTarget7() = 0;
  virtual std::string_view GetObjFunctionByKey(std::string_view key) = 0;
  virtual bool GetSutong() = 0;
  /// `pos` is the world position that the partner had before the swap.
  virtual void CandyChangeComplete(bool skillChange, Vec2 pos) = 0;
  virtual void CandyChangeFailure() = 0;
  virtual void ResetTipTime() = 0;
  /// Adds what the level has removed into the profile's task counts: the win books them in its own save, and leaving
  /// the board adds what came after.
  virtual void SaveTask() = 0;
  /// Counts on from nothing, once what was counted is kept: a save that is refused leaves it to be booked again.
  virtual void ClearTask() = 0;
  /// Hands out the column's next preset candy; `kRandomKey` when it has none.
  virtual std::string_view GetYuliuKey(int col) = 0;
  virtual void RefreshMove() = 0;
  virtual bool GetGameWinByChange() = 0;
  virtual void RefreshTarget1() = 0;

  // Hooks for the swaps of a colour bomb or of two specials. `candy1` is the item that was dragged.
  virtual void RemoveC(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void RemoveCC(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void RemoveHV(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void Remove3HV(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void Remove3H(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void Remove3V(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void RemoveFT(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void RemoveTT(Ref<Candy> candy1, Ref<Candy> candy2) = 0;
  virtual void RemoveFF(Ref<Candy> candy1, Ref<Candy> candy2) = 0;

  void Describe(Schema& schema) override;

 protected:
  void Awake() override;

 private:
  void InitData(int level, int loseNum, bool isDifficultLevel);
  void InitObj();
  void InitCollectLine();

  Grid<Ref<PoolObject>> MaskObjArray_;
  Grid<Ref<Floor>> FloorObjArray_;
  Grid<Ref<Candy>> CandyObjArray_;
  Grid<Ref<Down>> DownObjArray_;
  Grid<Ref<Top>> TopObjArray_;
  Grid<Ref<Collect>> CollectObjArray_;
  Grid<Ref<PoolObject>> GuidObjArray_;
};

/// The board of the running level.
inline GameManage& Board() { return *GameManage::Instance; }

}  // namespace mirvo
