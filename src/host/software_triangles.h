// What SDL's software renderer, the one of a machine without OpenGL, can draw safely. It works out the texel of each
// pixel in 32-bit integers, from the triangle's area at twice the screen's resolution: once four times the area in
// pixels, times the texture's width or height, passes 2^31, it reads far outside the texture and the game crashes. A
// picture a thousand texels wide stretched over the screen is such a triangle. So it gets large triangles cut into
// pieces that each stay within that reach.
#pragma once

#include <array>
#include <vector>

#include "engine/render/draw_list.h"

namespace mirvo {

struct SoftwareReach {
  /// The part of the target drawn into, in pixels, and SDL's scale from the list's positions to them.
  Vec2 screen;
  Vec2 scale{1, 1};
  glm::ivec2 textureSize;
};

using Triangle = std::array<const Vertex*, 3>;

/// Into how many pieces along each side the triangle must be cut: 1 when it is fine as it is, 0 when it is wholly off
/// the screen, and `kBeyondReach` when no cut would do, for a corner that is no number or astronomically far away.
int PiecesForSoftware(const Triangle& triangle, const SoftwareReach& reach);
inline constexpr int kBeyondReach = -1;

/// Appends the triangle cut into `pieces`² like ones, turned the same way. A point on a side depends only on that
/// side's two vertices, named by their `ids` in the list, and on `pieces`: so neighbours cut alike meet without a gap,
/// and a side along an axis stays on its line whatever its neighbour does.
void CutTriangle(const Triangle& triangle, std::array<int, 3> ids, int pieces, std::vector<Vertex>& vertices,
                 std::vector<int>& indices);

}  // namespace mirvo
