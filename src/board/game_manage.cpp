/*
 * Holds the grids of pieces for one level, builds them, answers questions about them and empties
 * them again. InitGame loads the level before InitObj, because the grids take their size from the
 * data; ExitGame later hands the pieces back. In between, effects and rules extend a shared busy
 * time through SetDelayTime, and CheckNone combines that time with the items' states to tell
 * whether the board has come to rest.
 */
#include "board/game_manage.h"

#include "board/layers/collect.h"
#include "board/layers/down.h"
#include "board/layers/floor.h"
#include "board/layers/top.h"
#include "board/level_manage.h"
#include "board/pieces/candy.h"
#include "board/resolution.h"
#include "board/rules/candy_change.h"
#include "board/rules/candy_manage.h"
#include "board/rules/drop_manage.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/schema.h"
#include "framework/resources/game_object_manager.h"

namespace mirvo {
namespace {

// Empty cells are skipped and an empty board gives false, so the negated checks below hold when
// there are no items.
bool AnyItem(const Grid<Ref<Candy>>& items, const auto& test) {
  for (const Cell cell : items.Cells()) {
    const Candy* const candy = items[cell].Get();
    if (candy && test(*candy)) return true;
  }
  return false;
}

bool IsBeingRemoved(const Candy& candy) {
  return candy.state == CandyState::WaitRemove || candy.state == CandyState::Remove ||
         candy.state == CandyState::RemoveEnd;
}

template <class T>
void ReturnToPool(Ref<T>& slot) {
  // The slot is emptied first, whether or not the piece can be pooled.
  const Ref<T> piece = std::exchange(slot, {});
  const Ref<PoolObject> pooled = piece ? piece->object->template Get<PoolObject>() : nullptr;
  // A piece that is already parked must not be returned a second time.
  if (pooled && !pooled->IsParked()) GameObjectManager::DestroyPoolObject(pooled);
}

}  // namespace

void GameManage::Describe(Schema& schema) {
  MIRVO_FIELDS(MaskObjParent, CornerObjParent, FloorObjParent, TopObjParent, DownObjParent, CollectObjParent,
               CandyObjParent, FXObjParent, UIFXObjParent, GuideObjParent, GuideMask, DropSpeed);
}

void GameManage::Awake() { Instance = this; }

// Gives an empty view off the board. Otherwise the view points into the level's own grid, so it
// mustn't be kept beyond a change of level.
std::string_view GameManage::GetChuanSong(int row, int col) const {
  return OutOfBounds(row, col) ? std::string_view{} : LevelManage::Instance->chuansong[{row, col}];
}

// Finds the entrance with this number, despite the name, and gives kNoCell if there is none.
Cell GameManage::GetChuanSongOut(int index) const {
  const Grid<std::string>& portals = LevelManage::Instance->chuansong;
  for (const Cell cell : portals.Cells()) {
    if (LevelManage::GetPortal(portals[cell]) == PortalEnd{.isEntrance = true, .number = index}) return cell;
  }
  return kNoCell;
}

// Columns are centred on x = 0 and rows grow upward from one pitch. On a board 9 wide, column 0 is
// at -4 pitches and column 8 at 4; at 8 wide the middle falls between two columns.
Vec2 GameManage::GetPositionByRowCol(int row, int col) {
  const float middleCol = static_cast<float>(DataManage::GribWidth() - 1) / 2;
  return Vec2{static_cast<float>(col) - middleCol, row + 1} * kCellPitch;
}

// Takes the full square with its corners and centre, so index 3 covers 49 cells. The range isn't
// clipped, which leaves it to GetCandy to give null beyond the board.
std::vector<Ref<Candy>> GameManage::GetRound(int row, int col, int index) const {
  std::vector<Ref<Candy>> items;
  for (const Cell cell : CellRange({row - index, col - index}, {row + index, col + index})) {
    if (const Ref<Candy> candy = GetCandy(cell)) items.push_back(candy);
  }
  return items;
}

// Picks at random among coloured items with no skill and nothing on top. The result is null when
// there are none, so callers must check it.
Ref<Candy> GameManage::GetNoneCandy() const {
  std::vector<Ref<Candy>> plain;
  for (const Cell cell : AllCells()) {
    const Ref<Candy> candy = GetCandy(cell);
    if (candy && IsColor(candy->candyType) && candy->nowSkillType == SkillType::None && !GetTop(cell)) {
      plain.push_back(candy);
    }
  }
  return plain.empty() ? nullptr : Random::Game().Pick(plain);
}

// Keeps the later of the two ends, so a short effect can't cut a longer wait; InitGame sets it
// back to zero.
void GameManage::SetDelayTime(float seconds) { delayTime = std::max(delayTime, Time::Now() + seconds); }

bool GameManage::IsBusy() const { return !Time::Reached(delayTime); }

bool GameManage::AllIdle() const {
  return !AnyItem(CandyObjArray_, [](const Candy& candy) { return !candy.GetIsNone(); });
}

// Without `shake` each item must be idle and no falls may be pending. With it the test is looser:
// items in other states are accepted as long as none moves or is being removed. The busy time
// blocks both.
bool GameManage::CheckNone(bool shake) const {
  if (IsBusy()) return false;
  // Between two steps of gravity every item may be idle above an empty cell.
  if (!shake) return AllIdle() && !DropManage::Instance->HasFallsToCome();
  return !AnyItem(CandyObjArray_, [](const Candy& candy) { return candy.IsMoving() || IsBeingRemoved(candy); });
}

// True when no item is in ShakeRemove, not when one is.
bool GameManage::CheckShake() const {
  return !AnyItem(CandyObjArray_, [](const Candy& candy) { return candy.state == CandyState::ShakeRemove; });
}

// True when nothing moves.
bool GameManage::CheckMove() const {
  return !AnyItem(CandyObjArray_, [](const Candy& candy) { return candy.IsMoving(); });
}

Ref<Object> GameManage::InstantiateGameObj(Ref<Object> original) { return Copy(original); }

void GameManage::InitGame(int level, int loseNum, bool isDifficultLevel) {
  delayTime = 0;
  InitData(level, loseNum, isDifficultLevel);
  InitGuidData();
  object->Add<Resolution>()->InitScale();
  InitObj();
}

void GameManage::InitData(int level, int loseNum, bool isDifficultLevel) {
  LevelManage::Instance->LoadLevelData(level, loseNum, isDifficultLevel);
  CandyChange::Instance->Reset();
}

void GameManage::InitObj() {
  // The grids must all have the same size, because ExitGame walks the cells of one and indexes the
  // others with them.
  const auto allocate = [](auto&... grids) { ((grids = {DataManage::GribHeight(), DataManage::GribWidth()}), ...); };
  allocate(MaskObjArray_, FloorObjArray_, CandyObjArray_, DownObjArray_, TopObjArray_, CollectObjArray_, GuidObjArray_);

  FloorManage::InitFloor();
  CandyManage::Instance->InitCandy();
  DownManage::InitDown();
  TopManage::InitTop();
  CollectManage::InitCollect();
  CandyManage::Refresh();
  InitCollectLine();
}

// The index counts rows from 1, and 0 means that the level has no such line. Index 1 thus lies on
// row 0, and x = 0 is the middle of the board.
void GameManage::InitCollectLine() {
  downCollectIndex = LevelManage::Instance->iDownCollectIndex;
  if (downCollectIndex == 0) return;
  const Ref<Object> line = GameObjectManager::CreateGameObject("GameScene/GameObj/DownCollectObj", FloorObjParent);
  line->SetLocalPosition({0, GetPositionByRowCol(downCollectIndex - 1, 0).y});
  line->Get<DownCollect>()->Init(downCollectIndex);
}

void GameManage::ExitGame() {
  SaveTask();
  // A reshuffle must not go on with items that are back in their pool.
  StopAllRoutines();
  for (const Cell cell : CandyObjArray_.Cells()) {
    ReturnToPool(MaskObjArray_[cell]);
    ReturnToPool(FloorObjArray_[cell]);
    ReturnToPool(CandyObjArray_[cell]);
    ReturnToPool(TopObjArray_[cell]);
    ReturnToPool(CollectObjArray_[cell]);
    // These pieces are destroyed, not pooled; the exchange clears the slot first.
    if (const Ref<Down> down = std::exchange(DownObjArray_[cell], {})) down->object->Destroy();
  }
  DropManage::Instance->ExitGame();
}

}  // namespace mirvo
