#include "host/software_triangles.h"

#include <algorithm>
#include <cmath>

namespace mirvo {
namespace {

/// Half of what SDL's integers hold, for its rounding of the corners to whole pixels.
constexpr double kReach = 1 << 30;
/// SDL works at twice the resolution, so an area counts four times.
constexpr double kAreaFactor = 4;
/// The longest side of a piece: SDL's per-pixel sums grow with the sides too.
constexpr double kLongestSide = 4096;
/// More would be thousands of pieces for one triangle, which then reaches absurdly far off the screen.
constexpr int kMostPieces = 64;

double Cross(Vec2 a, Vec2 b) { return double{a.x} * b.y - double{a.y} * b.x; }

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
  const auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(Lerp<float>(from, to, t)));
  };
  return {Lerp(a.position, b.position, t),
          channel(a.r, b.r),
          channel(a.g, b.g),
          channel(a.b, b.b),
          channel(a.a, b.a),
          Lerp(a.uv, b.uv, t)};
}

/// The point `step` of `pieces` along the side from `from` to `to`, worked out from the vertex of the lower id, so
/// that both triangles of the side get the very same point.
Vertex OnSide(const Vertex& from, const Vertex& to, int fromId, int toId, int step, int pieces) {
  if (step == 0) return from;
  if (step == pieces) return to;
  if (fromId > toId) return Mix(to, from, static_cast<float>(pieces - step) / static_cast<float>(pieces));
  return Mix(from, to, static_cast<float>(step) / static_cast<float>(pieces));
}

}  // namespace

int PiecesForSoftware(const Triangle& triangle, const SoftwareReach& reach) {
  std::array<Vec2, 3> corner;
  for (std::size_t each = 0; each < corner.size(); ++each) {
    corner[each] = triangle[each]->position * reach.scale;
    if (!std::isfinite(corner[each].x) || !std::isfinite(corner[each].y)) return kBeyondReach;
  }
  const auto [left, right] = std::minmax({corner[0].x, corner[1].x, corner[2].x});
  const auto [top, bottom] = std::minmax({corner[0].y, corner[1].y, corner[2].y});
  if (right < 0 || bottom < 0 || left > reach.screen.x || top > reach.screen.y) return 0;

  const double twiceArea = std::abs(Cross(corner[1] - corner[0], corner[2] - corner[0]));
  double perimeter = 0, longest = 0;
  for (std::size_t each = 0; each < corner.size(); ++each) {
    const double side = Distance(corner[each], corner[(each + 1) % corner.size()]);
    perimeter += side;
    longest = std::max(longest, side);
  }
  const double texels = std::max({reach.textureSize.x, reach.textureSize.y, 1});
  for (int pieces = 1; pieces <= kMostPieces; ++pieces) {
    // Rounding each corner to a whole pixel may add up to a pixel's width along every side.
    const double area = twiceArea / (pieces * pieces) + 2 * perimeter / pieces + 2;
    if (kAreaFactor * area * texels < kReach && longest / pieces <= kLongestSide) return pieces;
  }
  return kBeyondReach;
}

void CutTriangle(const Triangle& triangle, std::array<int, 3> ids, int pieces, std::vector<Vertex>& vertices,
                 std::vector<int>& indices) {
  const Vertex &a = *triangle[0], &b = *triangle[1], &c = *triangle[2];
  // Point (i, j) lies i pieces towards b and j towards c; the points go row by row of j.
  std::vector<Vertex> points;
  std::vector<int> rows;
  for (int j = 0; j <= pieces; ++j) {
    rows.push_back(static_cast<int>(points.size()));
    for (int i = 0; i + j <= pieces; ++i) {
      if (j == 0) {
        points.push_back(OnSide(a, b, ids[0], ids[1], i, pieces));
      } else if (i == 0) {
        points.push_back(OnSide(a, c, ids[0], ids[2], j, pieces));
      } else if (i + j == pieces) {
        points.push_back(OnSide(b, c, ids[1], ids[2], j, pieces));
      } else {
        // Inside: no other triangle has this point.
        const float up = static_cast<float>(j) / static_cast<float>(pieces);
        points.push_back(Mix(Mix(a, c, up), Mix(b, c, up), static_cast<float>(i) / static_cast<float>(pieces - j)));
      }
    }
  }
  // Each piece has corners of its own: SDL takes two triangles in a row that share two corners for a rectangle, and
  // two neighbouring pieces are none.
  const auto add = [&](int i, int j) {
    indices.push_back(static_cast<int>(vertices.size()));
    const int point = rows[static_cast<std::size_t>(j)] + i;
    vertices.push_back(points[static_cast<std::size_t>(point)]);
  };
  for (int j = 0; j < pieces; ++j) {
    for (int i = 0; i + j < pieces; ++i) {
      add(i, j), add(i + 1, j), add(i, j + 1);
      if (i + j + 1 < pieces) add(i + 1, j), add(i + 1, j + 1), add(i, j + 1);
    }
  }
}

}  // namespace mirvo
