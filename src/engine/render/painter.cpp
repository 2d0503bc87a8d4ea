/*
 * Takes a shape from the object's space to screen pixels, cuts it to the clip, then to the masks,
 * and appends the rest as triangles. Both `Quad` and `Polygon` go through `Cut`, `Mask` and
 * `Append` in that order. Shapes that nothing touches skip the cutting. Colours are multiplied
 * before the cut, so that new corners can blend them.
 */
#include "engine/render/painter.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/render/mask_region.h"

namespace mirvo {
namespace {

constexpr std::size_t kMostCorners = 4;

/// A convex shape while it is being cut. Each of the clip's and a mask's four sides may add a corner.
class Outline {
 public:
  explicit Outline(std::span<const PaintVertex> corners) {
    for (const PaintVertex& corner : corners) Add(corner);
  }

  std::span<const PaintVertex> Corners() const { return {corners_.data(), count_}; }

  // Moves the corners only; their texture coordinates and colours stay with them.
  void Transform(const Affine& transform) {
    for (std::size_t index = 0; index < count_; ++index)
      corners_[index].position = transform.Point(corners_[index].position);
  }

  void CutTo(const Rect& rect) {
    for (const int axis : {0, 1}) {
      CutAt(axis, rect.min[axis], 1);
      CutAt(axis, rect.max[axis], -1);
    }
  }

 private:
  void Add(const PaintVertex& corner) {
    if (count_ < corners_.size()) corners_[count_++] = corner;
  }

  /// Keeps what lies on the `side` of `limit`.
  void CutAt(int axis, float limit, float side) {
    // Positive on the side that is kept, whichever way the limit faces.
    const auto depth = [=](const PaintVertex& corner) { return (corner.position[axis] - limit) * side; };
    if (std::ranges::all_of(Corners(), [&](const PaintVertex& corner) { return depth(corner) >= 0; })) return;
    // The corners are rewritten in place, so the loop reads from a copy.
    const Outline whole = *this;
    count_ = 0;
    for (std::size_t index = 0; index < whole.count_; ++index) {
      const PaintVertex& from = whole.corners_[index];
      const PaintVertex& to = whole.corners_[(index + 1) % whole.count_];
      if (depth(from) >= 0) Add(from);
      // Only an edge with its ends strictly on opposite sides gets a new corner. One that ends on
      // the limit has a product of 0, and that end is kept as it is.
      if (depth(from) * depth(to) >= 0) continue;
      // Depths of 3 and -1 give 0.75, three quarters of the way to the outer corner.
      const float t = depth(from) / (depth(from) - depth(to));
      PaintVertex crossing{Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)};
      // Puts the corner exactly on the limit, free of rounding from the blend.
      crossing.position[axis] = limit;
      Add(crossing);
    }
  }

  std::array<PaintVertex, kMostCorners + 8> corners_;
  std::size_t count_ = 0;
};

// Needs at least one corner, since the first one starts the bounds.
Rect BoundsOf(std::span<const PaintVertex> corners) {
  Rect bounds{corners.front().position, corners.front().position};
  for (const PaintVertex& corner : corners.subspan(1)) {
    bounds.min = {std::min(bounds.min.x, corner.position.x), std::min(bounds.min.y, corner.position.y)};
    bounds.max = {std::max(bounds.max.x, corner.position.x), std::max(bounds.max.y, corner.position.y)};
  }
  return bounds;
}

// Channels outside 0 to 1 are clamped first, as they would not fit a byte; 0.5 becomes 128.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); }

}  // namespace

void Painter::Quad(Texture& texture, const Rect& uv, const Rect& area, Color tint, const Affine& local) {
  const Color color = color_ * tint;
  if (color.a <= 0) return;
  const Affine toScreen = place_.toScreen * local;
  // Local y points up and texture y down, so the area's top left takes `uv.min`.
  const std::array<PaintVertex, 4> corners{{{toScreen.Point({area.min.x, area.max.y}), uv.min, color},
                                            {toScreen.Point(area.max), {uv.max.x, uv.min.y}, color},
                                            {toScreen.Point({area.max.x, area.min.y}), uv.max, color},
                                            {toScreen.Point(area.min), {uv.min.x, uv.max.y}, color}}};
  Cut(texture, corners);
}

void Painter::Polygon(Texture& texture, std::span<const PaintVertex> corners, const Affine& local) {
  // `placed` has room for four corners, so the count is checked before they are copied.
  if (corners.size() < 3 || corners.size() > kMostCorners) throw std::invalid_argument("A polygon has 3 or 4 corners");
  const Affine toScreen = place_.toScreen * local;
  std::array<PaintVertex, kMostCorners> placed;
  std::ranges::transform(corners, placed.begin(), [&](const PaintVertex& corner) {
    return PaintVertex{toScreen.Point(corner.position), corner.uv, color_ * corner.color};
  });
  Cut(texture, std::span(placed).first(corners.size()));
}

void Painter::Cut(Texture& texture, std::span<const PaintVertex> corners) {
  const Rect bounds = BoundsOf(corners);
  const Rect shown = bounds.Intersection(place_.clip);
  if (shown.Empty()) return;
  // Bounds wholly within the clip need no cut, which also keeps the corners as they were given.
  if (shown == bounds) return Mask(texture, corners);
  Outline outline(corners);
  outline.CutTo(place_.clip);
  // A turned shape can miss the clip although its bounds meet it, and then too few corners are
  // left.
  if (outline.Corners().size() >= 3) Mask(texture, outline.Corners());
}

void Painter::Mask(Texture& texture, std::span<const PaintVertex> corners) {
  if (!mask_) return Append(texture, corners);
  const Rect bounds = mask_->screenToWorld.Bounds(BoundsOf(corners));
  const auto touches = [&](const Rect& rect) { return !rect.Intersection(bounds).Empty(); };
  // Shown and hidden rectangles fill the world between them, so a shape that meets no hidden one
  // is drawn whole. Bounds may touch one that the shape itself misses; it is then cut into pieces
  // that look the same together.
  if (std::ranges::none_of(mask_->hidden, touches)) return Append(texture, corners);
  for (const Rect& rect : mask_->shown) {
    if (!touches(rect)) continue;
    // Each shown rectangle cuts a fresh copy. The cut is made in the world, where the rectangles
    // are upright even if the camera is turned.
    Outline piece(corners);
    piece.Transform(mask_->screenToWorld);
    piece.CutTo(rect);
    piece.Transform(mask_->worldToScreen);
    if (piece.Corners().size() >= 3) Append(texture, piece.Corners());
  }
}

void Painter::Append(Texture& texture, std::span<const PaintVertex> corners) {
  std::vector<DrawBatch>& batches = list_.batches;
  // Only the last batch can grow, because a batch is one unbroken run of indices and earlier ones
  // must be drawn first.
  if (batches.empty() || batches.back().texture != &texture || batches.back().blend != blend_) {
    batches.push_back({&texture, blend_, static_cast<int>(list_.indices.size()), 0});
  }
  const int first = static_cast<int>(list_.vertices.size());
  const int count = static_cast<int>(corners.size());
  for (const auto& [position, uv, color] : corners) {
    list_.vertices.push_back({position, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a), uv});
  }
  // A fan around the first corner, which works because the shape is convex: five corners give
  // 0-1-2, 0-2-3 and 0-3-4, nine indices.
  for (int corner = 2; corner < count; ++corner) {
    for (const int index : {first, first + corner - 1, first + corner}) list_.indices.push_back(index);
  }
  batches.back().indexCount += 3 * (count - 2);
}

}  // namespace mirvo
