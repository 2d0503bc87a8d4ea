// One frame as textured triangles in screen pixels, cut into as few batches as the drawing order allows. The engine
// fills it and the host submits each batch with one call.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/enum.h"

namespace mirvo {

MIRVO_ENUM(Blend, Normal, Additive);

struct Vertex {
  /// From the top left of the screen.
  Vec2 position;
  std::uint8_t r, g, b, a;
  Vec2 uv;
};

struct DrawBatch {
  Texture* texture;
  Blend blend;
  int firstIndex;
  int indexCount;
};

/// Clipping is already applied to the triangles. Reusing one list from frame to frame reuses its memory.
class DrawList {
 public:
  Color background{0, 0, 0, 1};
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<DrawBatch> batches;
};

/// Replaces the list's contents with the world as it stands. Changes nothing in the game.
void DrawWorld(DrawList& list);

}  // namespace mirvo
