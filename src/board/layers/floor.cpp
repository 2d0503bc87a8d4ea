/*
 * Lays the floor, on which the other layers' questions about holes rest. Each cell gets a mask and
 * a tile, holes included, and `Floor::Init` keeps the table's flags and enters the tile in the
 * grid before it is drawn. `isNullGrid` and `isCreateCandy` then answer from that grid, for cells
 * outside the board too. The outline comes last, because it is worked out from the finished floor.
 */
#include "board/layers/floor.h"

#include "board/game_manage.h"
#include "board/level_manage.h"
#include "config/board_tables.h"
#include "engine/assets/template.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "framework/effects.h"
#include "framework/resources/pool_object.h"

namespace mirvo {
namespace {

constexpr float kPortalLightSeconds = 0.8f;

bool FloorFlag(std::string_view key, GameFloorType column) {
  return DataGameFloor::Instance->GetContentByKey(key).Flag(column, "Y");
}

/// A tile of the chequered floor, with the mark of a portal's end where there is one.
class FloorObj final : public Floor {
 public:
  void ShowChuanSongMen() override {
    if (const std::optional<std::string> mark = PortalMark())
      SpawnEffect(*mark + "_light", object, kPortalLightSeconds);
  }

 private:
  void InitFloorObj() override {
    // Cells with an even sum are dark: (0, 0) and (1, 1) are dark, (0, 1) is light.
    ShowPicture("Floor", (row + col) % 2 == 0 ? "tile_dark" : "tile_light");
    // A hole keeps its object and its place in the grid; only the tile's picture is hidden.
    sprite->SetEnabled(!IsNull());
    if (const std::optional<std::string> mark = PortalMark()) Spawn(*mark, object);
  }

  /// The marks are named from the cell's side: items go out of the entrance's cell, and come in at the other end.
  std::optional<std::string> PortalMark() const {
    const std::optional<PortalEnd> end = LevelData::GetPortal(Board().GetChuanSong(row, col));
    if (!end) return std::nullopt;
    return fmt::format("FXPre/Chuansongmen/fx_chuansongmen_{}", end->isEntrance ? "out" : "in");
  }
};

/// Lets items show on its cell, unless that is a hole.
class FloorMaskObj final : public Component {
 public:
  void Init(std::string_view key, int row, int col) {
    Board().SetMask(row, col, object->Get<PoolObject>());
    // The mask of a hole is entered in the grid like the others, but stays inactive.
    object->SetActive(!FloorFlag(key, GameFloorType::isnull));
  }
};

class FloorPool final : public PoolObject {
  // Portal marks and their lights are spawned as children of the tile, so they are destroyed here
  // before the tile serves another cell.
  void OnRecycle() override { object->DestroyChildren(); }
};

class MaskPool final : public PoolObject {};

}  // namespace

MIRVO_COMPONENT(FloorObj);
MIRVO_COMPONENT(FloorMaskObj);
MIRVO_COMPONENT(FloorPool);
MIRVO_COMPONENT(MaskPool);

void Floor::Init(std::string_view newKey, int newRow, int newCol) {
  Store(newKey, newRow, newCol);
  // Both flags are set before `InitFloorObj`, which reads `IsNull()` to decide whether the tile
  // shows.
  isNull_ = FloorFlag(key, GameFloorType::isnull);
  canBeFall_ = FloorFlag(key, GameFloorType::ismovedown);
  Board().SetFloor(row, col, this);
  InitFloorObj();
}

bool Floor::isCanyFallTarget4() const {
  // Goes by the level's own floor entry for the cell rather than by the stored key.
  return LevelData::GetFloorKeyByFunction(LevelManage::Instance->floor[{row, col}]) == "1";
}

void FloorManage::InitFloor() {
  for (const Cell cell : AllCells()) {
    FloorInstantiate(cell.row, cell.col, LevelData::GetFloorKeyByID(LevelManage::Instance->floor[cell]));
  }
  // Needs the whole floor: a neighbour that is not laid yet would pass for a hole and get an
  // outline drawn against it.
  CornerInit();
}

void FloorManage::FloorInstantiate(int row, int col, std::string_view key) {
  FetchAtCell("MaskObj", Board().MaskObjParent, {row, col})->Get<FloorMaskObj>()->Init(key, row, col);
  FetchAtCell("FloorObj", Board().FloorObjParent, {row, col})->Get<Floor>()->Init(key, row, col);
}

Ref<Object> FloorManage::GuidInstantiate(int row, int col) {
  return FetchAtCell("GuidMaskObj", Board().GuideObjParent, {row, col});
}

bool FloorManage::isNullGrid(int row, int col) {
  const Ref<Floor> floor = Board().GetFloor(row, col);
  // A missing floor counts as a hole, so callers may probe beyond the edge: row -1 answers true.
  return !floor || floor->IsNull();
}

bool FloorManage::isCreateCandy(int row, int col) {
  const Ref<Floor> floor = Board().GetFloor(row, col);
  // Without a floor the answer is false, so nothing is created outside the board.
  return floor && floor->IsInitCreate();
}

}  // namespace mirvo
