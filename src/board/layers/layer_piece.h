// What the floor, covers, under-layer and collect pieces have in common: a key, a cell, a picture and a pool.
#pragma once

#include <string>
#include <string_view>

#include "board/grid.h"
#include "engine/assets/sprite.h"
#include "engine/scene/object.h"

namespace mirvo {

class SpriteRenderer;

class LayerPiece : public Component {
 public:
  std::string key;
  int row = 0;
  int col = 0;
  Ref<SpriteRenderer> sprite;

  void Describe(Schema& schema) override;

 protected:
  void Store(std::string_view newKey, int newRow, int newCol);
  /// "GameScene/GameObj/Element/" + `folder` + "/" + `name`.
  static Sprite ElementPicture(std::string_view folder, std::string_view name);
  void ShowPicture(std::string_view folder, std::string_view name);
  void ReturnToPool();
};

/// A pooled "GameScene/GameObj/" + `name` at the centre of a cell.
Ref<Object> FetchAtCell(std::string_view name, Ref<Object> parent, Cell cell);

}  // namespace mirvo
