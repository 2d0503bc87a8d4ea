/*
 * Cuts the world along every mask edge into a grid, then joins its cells into larger covered and
 * free rectangles. `Update` gathers the masks by group, and `For` cuts a group when it is first
 * needed or its masks differ from those last cut, then picks which side shows.
 */
#include "engine/render/mask_region.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/roster.h"
#include "engine/render/sprite_mask.h"

namespace mirvo {
namespace {

/// In world units. Edges this close are one edge, so that rounding leaves no cracks between neighbouring masks.
constexpr float kSameEdge = 1e-3f;
constexpr float kWorldEnd = 1e6f;

void ListEdges(const std::vector<Rect>& masks, int axis, std::vector<float>& edges) {
  edges = {-kWorldEnd, kWorldEnd};
  for (const Rect& mask : masks) edges.insert(edges.end(), {mask.min[axis], mask.max[axis]});
  // Sorting brings close edges together: of 1 and 1.0004 only 1 stays.
  std::ranges::sort(edges);
  edges.erase(std::unique(edges.begin(), edges.end(), [](float a, float b) { return b - a < kSameEdge; }), edges.end());
}

/// Adds the strip to the rectangle of the same width right below it, if there is one.
void Stack(std::vector<Rect>& rects, const Rect& strip) {
  // Exact comparison works because the strips take their sides from the same edge lists.
  const auto below = std::ranges::find_if(rects, [&](const Rect& rect) {
    return rect.min.x == strip.min.x && rect.max == Vec2{strip.max.x, strip.min.y};
  });
  if (below == rects.end()) {
    rects.push_back(strip);
  } else {
    below->max = strip.max;
  }
}

}  // namespace

void MaskRegions::Update() {
  region_.worldToScreen = Camera::WorldToScreen();
  region_.screenToWorld = region_.worldToScreen.Inverse();
  // The groups stay, so that an unchanged one finds its old cut again.
  for (auto& [number, group] : groups_) group.masks.clear();
  Roster<SpriteMask>::ForEach(
      [this](const SpriteMask& mask) { groups_[mask.group].masks.push_back(mask.object->WorldBounds()); });
}

const MaskRegion* MaskRegions::For(const VisibleObject& place) {
  if (place.maskSide == MaskSide::Everywhere) return nullptr;
  Group& group = groups_[place.maskGroup];
  // A group without masks equals its empty `cutFor`, so the missing rows are what gets it cut the
  // first time, into one free rectangle.
  if (group.rows.empty() || group.masks != group.cutFor) group.Cut();
  region_.shown = group.covered;
  region_.hidden = group.free;
  if (place.maskSide == MaskSide::Outside) std::swap(region_.shown, region_.hidden);
  return &region_;
}

void MaskRegions::Group::Cut() {
  cutFor = masks;
  covered.clear();
  free.clear();
  ListEdges(masks, 0, columns);
  ListEdges(masks, 1, rows);
  // Rows go from the bottom up, as `Stack` looks only below.
  for (std::size_t row = 1; row < rows.size(); ++row) CutRow(rows[row - 1], rows[row]);
}

void MaskRegions::Group::CutRow(float bottom, float top) {
  // No mask edge runs inside a cell, so its middle speaks for all of it.
  const auto isCovered = [&](std::size_t column) {
    const Vec2 center = Rect{{columns[column], bottom}, {columns[column + 1], top}}.Center();
    return std::ranges::any_of(masks, [center](const Rect& mask) { return mask.Contains(center); });
  };
  // A single mask gives one covered rectangle and four free ones: below, left, right and above.
  for (std::size_t start = 0, end = 0; start + 1 < columns.size(); start = end) {
    const bool runCovered = isCovered(start);
    for (end = start + 1; end + 1 < columns.size() && isCovered(end) == runCovered;) ++end;
    Stack(runCovered ? covered : free, {{columns[start], bottom}, {columns[end], top}});
  }
}

}  // namespace mirvo
