// Base of every component that draws. Graphics are drawn by sorting order, and in tree order within one order.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace mirvo {

class Painter;

class Graphic : public Component {
 public:
  /// Tints everything the graphic draws.
  Color color;
  Blend blend = Blend::Normal;
  /// Without one, the graphic takes the order of the nearest canvas above it, or 0.
  std::optional<int> order;

  /// Draws in the object's own space. Must not change the game: a run that draws nothing plays the same.
  virtual void Draw(Painter& painter) = 0;

  void Describe(Schema& schema) override;
  Graphic* AsGraphic() final { return this; }
};

}  // namespace mirvo
