/*
 * Gives a board piece its key, cell and picture, and moves pooled objects in and out of play:
 * FetchAtCell takes one out and places it, and ReturnToPool hands it back through its PoolObject
 * component.
 */
#include "board/layers/layer_piece.h"

#include "board/game_manage.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "framework/resources/game_object_manager.h"

namespace mirvo {

void LayerPiece::Describe(Schema& schema) { MIRVO_FIELDS(sprite); }

void LayerPiece::Store(std::string_view newKey, int newRow, int newCol) {
  key = newKey;
  row = newRow;
  col = newCol;
}

Sprite LayerPiece::ElementPicture(std::string_view folder, std::string_view name) {
  return Sprite::Load(fmt::format("GameScene/GameObj/Element/{}/{}", folder, name));
}

void LayerPiece::ShowPicture(std::string_view folder, std::string_view name) {
  sprite->sprite = ElementPicture(folder, name);
}

void LayerPiece::ReturnToPool() { GameObjectManager::DestroyPoolObject(object->Get<PoolObject>()); }

Ref<Object> FetchAtCell(std::string_view name, Ref<Object> parent, Cell cell) {
  const Ref<Object> object =
      GameObjectManager::GetPoolObject(fmt::format("GameScene/GameObj/{}", name), parent)->object;
  // The position is local, so where the object appears depends on `parent` as well as on the cell.
  object->SetLocalPosition(GameManage::GetPositionByRowCol(cell));
  return object;
}

}  // namespace mirvo
