/*
 * Keeps each highlight in the board's guide slot for its cell, which is how the clean-up finds
 * them all again.
 */
#include "level/guide_manage.h"

#include "board/game_manage.h"
#include "board/layers/floor.h"
#include "engine/scene/schema.h"
#include "framework/resources/game_object_manager.h"

namespace mirvo {
namespace {

class GuideMaskPool final : public PoolObject {};

}  // namespace

MIRVO_COMPONENT(GuideMaskPool);

void GuideManage::GuidInstantiate(int row, int col) {
  Board().SetGuid(row, col, FloorManage::GuidInstantiate(row, col)->Get<PoolObject>());
}

void GuideManage::DelGuidObj() {
  for (const auto [row, col] : AllCells()) {
    if (const Ref<PoolObject> highlight = Board().GetGuid(row, col)) GameObjectManager::DestroyPoolObject(highlight);
    // Emptied for every cell, so that a second call finds nothing to hand back twice.
    Board().SetGuid(row, col, nullptr);
  }
}

}  // namespace mirvo
