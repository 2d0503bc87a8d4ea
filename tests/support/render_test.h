// The fixture of the renderer's tests: a picture that needs no baking, and measures of what a frame draws.
#pragma once

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "support/engine_test.h"

namespace mirvo {

MATCHER_P(IsAt, point, "") {
  *result_listener << "which is " << arg.x << ", " << arg.y;
  return Distance(arg, point) < 0.01f;
}

class RenderTest : public EngineTest {
 protected:
  /// On the default screen, where a screen pixel is a reference pixel.
  static constexpr Vec2 kMiddle{360, 640};

  template <class T>
  static Ref<T> Make(Ref<Object> parent = {}, Vec2 position = {0, 0}, Vec2 size = {0, 0}) {
    const Ref<Object> object = Object::Create("Thing", parent);
    object->anchoredPosition = position;
    object->sizeDelta = size;
    return object->Add<T>();
  }

  template <class T>
  Ref<T> Show(Ref<Object> parent = {}, Vec2 position = {0, 0}, Vec2 size = {0, 0}) {
    const Ref<T> graphic = Make<T>(parent, position, size);
    graphic->sprite = Sprite(&picture);
    return graphic;
  }

  /// The screen pixels that the triangles cover, overlaps counted twice.
  float DrawnArea() {
    DrawWorld(list);
    float area = 0;
    for (std::size_t index = 0; index < list.indices.size(); index += 3) {
      const auto at = [&](int corner) { return list.vertices[list.indices[index + corner]].position; };
      area += std::abs(Affine{at(1) - at(0), at(2) - at(0)}.Determinant()) / 2;
    }
    return area;
  }

  /// The box around the vertices' positions, or around their texture coordinates.
  Rect Drawn(Vec2 Vertex::*field = &Vertex::position) {
    DrawWorld(list);
    Rect box{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vertex& vertex : list.vertices) {
      for (const int axis : {0, 1}) {
        box.min[axis] = std::min(box.min[axis], (vertex.*field)[axis]);
        box.max[axis] = std::max(box.max[axis], (vertex.*field)[axis]);
      }
    }
    return box;
  }

  Texture texture;
  SpriteData picture{.texture = &texture, .uv = {{0, 0}, {1, 1}}, .size = {100, 100}};
  DrawList list;
};

}  // namespace mirvo
