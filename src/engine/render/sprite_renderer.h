// A picture in the world, at its native size around its own pivot. On an object that has a size it covers the object's
// rectangle instead. Without a sprite it draws nothing.
#pragma once

#include "engine/render/graphic.h"

namespace mirvo {

class SpriteRenderer : public Graphic {
 public:
  Sprite sprite;
  /// Mirror the picture about the object's origin.
  bool flipX = false;
  bool flipY = false;

  void Draw(Painter& painter) override;
  void Describe(Schema& schema) override;
};

}  // namespace mirvo
