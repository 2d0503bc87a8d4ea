/*
 * Buried goal pieces are built from the level's data and collected once the under-layer above them
 * is gone. Creation runs through `Init`, which stores key and anchor and enters the piece in the
 * grid, then `InitRes`, which sets the picture and lists the covered cells. That list is what
 * `CheckRemove` later tests against the under-layer, so it must match the piece's present key and
 * anchor.
 */
#include "board/layers/collect.h"

#include "board/game_manage.h"
#include "board/level_manage.h"
#include "config/board_tables.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "framework/resources/pool_object.h"
#include "level/game_scene.h"

namespace mirvo {
namespace {

constexpr int kUpright = 1;
/// Added to both coordinates of a picture that stands in for its lying twin.
constexpr float kTwinShift = 0.36f;

/// The rows and columns of a piece of that many cells.
Cell Extent(int cells, bool upright) {
  // A piece is known by its cell count alone: 6 matches {3, 2}, which a lying piece turns into {2,
  // 3}.
  constexpr Cell kUprightExtents[] = {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}};
  for (const Cell extent : kUprightExtents) {
    if (extent.row * extent.col == cells) return upright ? extent : Cell{extent.col, extent.row};
  }
  // A count without an entry gives an empty extent, and so an empty cell range.
  return {0, 0};
}

class CollectPool final : public PoolObject {};
class DownCollectObj final : public DownCollect {};

}  // namespace

MIRVO_COMPONENT(CollectObj);
MIRVO_COMPONENT(CollectPool);
MIRVO_COMPONENT(DownCollectObj);

void Collect::Init(std::string_view newKey, int newRow, int newCol, bool setCollect) {
  Store(newKey, newRow, newCol);
  isRemove = false;
  if (setCollect) Board().SetCollect(row, col, this);
  InitRes(setCollect);
}

void Collect::RemoveEnd() {
  Board().SetCollect(row, col, nullptr);
  ReturnToPool();
}

int CollectObj::GetPosType(bool setCollect) {
  if (setCollect || (key != "I2_2" && key != "I6_2")) return 0;
  // "I6_2" becomes "I6_1" and answers 2, "I2_2" becomes "I2_1" and answers 1.
  key.back() = '1';
  return key == "I2_1" ? 1 : 2;
}

Sprite CollectObj::Picture() const {
  return ElementPicture("Collect", DataGameCollect::Instance->GetContentByKeyAndType(key, GameCollectType::s_ResName));
}

void CollectObj::InitRes(bool setCollect) {
  // Has to run first, since it may rewrite the key that the table row and the picture are looked
  // up by.
  const bool standsIn = GetPosType(setCollect) != 0;
  const DataGameCollect::Row piece = DataGameCollect::Instance->GetContentByKey(key);
  sprite->sprite = Picture();

  const Cell extent = Extent(piece.Int(GameCollectType::i_Num), piece.Int(GameCollectType::i_Direction) == kUpright);
  checkList.clear();
  // The anchor is the top left cell and rows count upwards, so the range starts below it: an
  // upright piece of 6 anchored at row 5, column 2 covers rows 3 to 5 and columns 2 to 3.
  for (const Cell cell : CellRange({row - extent.row + 1, col}, {row, col + extent.col - 1})) checkList.push_back(cell);

  // Half a pitch for each cell beyond the first: that piece of 6 moves half a pitch right and one
  // whole pitch down from its anchor.
  const Vec2 toMiddle = checkList.empty() ? Vec2(0) : Vec2(extent.col - 1, 1 - extent.row) * (kCellPitch / 2);
  object->SetLocalPosition(GameManage::GetPositionByRowCol(row, col) + toMiddle + (standsIn ? kTwinShift : 0.0f));
}

void CollectObj::CheckRemove() {
  // `isRemove` keeps a piece from being collected twice; `Init` clears it when the object is used
  // again.
  if (!isRemove && std::ranges::none_of(checkList, [](Cell cell) { return bool(Board().GetDown(cell)); })) Remove();
}

void CollectObj::Remove() {
  isRemove = true;
  RemoveEnd();
  GameScene::Instance->RemoveTarget2(row, col, this);
}

void CollectManage::InitCollect() {
  for (const Cell cell : AllCells()) {
    const std::string_view key = LevelData::GetCollectKeyByID(LevelManage::Instance->collect[cell]);
    CollectInstantiate(cell.row, cell.col, key, /*setCollect=*/true);
  }
}

Ref<Collect> CollectManage::CollectInstantiate(int row, int col, std::string_view key, bool setCollect) {
  if (key == kNoPieceKey) return {};
  const Ref<Collect> piece = FetchAtCell("CollectObj", Board().CollectObjParent, {row, col})->Get<Collect>();
  piece->Init(key, row, col, setCollect);
  return piece;
}

void CollectManage::CheckRemove() {
  // A piece is stored only at its anchor, so one of many cells is still asked just once.
  for (const Cell cell : AllCells()) {
    if (const Ref<Collect> piece = Board().GetCollect(cell)) piece->CheckRemove();
  }
}

}  // namespace mirvo
