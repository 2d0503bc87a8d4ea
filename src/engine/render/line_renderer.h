// A band through points of the world, such as a beam. The picture runs along it from left to right.
#pragma once

#include <vector>

#include "engine/render/graphic.h"

namespace mirvo {

class LineRenderer : public Graphic {
 public:
  /// Without one, the band is a plain colour.
  Sprite sprite;
  /// In the world, wherever the object is.
  std::vector<Vec2> points;
  /// In world units.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  /// The world length after which the picture repeats; 0 stretches it over the whole line.
  float tileLength = 0;
  /// Pictures a second that flow from the start towards the end.
  float scroll = 0;

  void SetWidth(float width) { startWidth = endWidth = width; }

  void Draw(Painter& painter) override;
  void Describe(Schema& schema) override;
};

}  // namespace mirvo
