/*
 * Reads the attributes that place an object into a `Placement`, where absent ones leave the
 * defaults. Each axis is then settled by itself: where the anchors coincide, `pos` and `size`
 * count as written, and where they differ, the margin decides the size.
 */
#include "engine/assets/template_placement.h"

#include <algorithm>
#include <array>

#include "engine/scene/margin.h"

namespace mirvo::detail {
namespace {

// Keep in step with the names that `ReadPlacement` reads.
constexpr std::array kPlacementAttributes{"pos", "size", "anchor", "margin", "pivot", "scale", "rotation", "opacity"};

struct Anchors {
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
};

struct NamedAnchors {
  std::string_view name;
  std::string_view numbers;
};

constexpr NamedAnchors kNamedAnchors[] = {
    {"top-left", "0,1"},     {"top", "0.5,1"},           {"top-right", "1,1"},      {"left", "0,0.5"},
    {"center", "0.5,0.5"},   {"right", "1,0.5"},         {"bottom-left", "0,0"},    {"bottom", "0.5,0"},
    {"bottom-right", "1,0"}, {"fill", "0,0,1,1"},        {"fill-x", "0,0.5,1,0.5"}, {"fill-y", "0.5,0,0.5,1"},
    {"top-fill", "0,1,1,1"}, {"bottom-fill", "0,0,1,0"},
};

void ParseField(std::string_view text, Anchors& anchors) {
  const auto* const named = std::ranges::find(kNamedAnchors, text, &NamedAnchors::name);
  // A name is swapped for its numbers and parsed like them, so "fill" goes on as "0,0,1,1".
  if (named != std::end(kNamedAnchors)) text = named->numbers;
  const auto [x0, y0, x1, y1] = ParseFour(text, 2, R"(the name of an anchor, "x,y" or "x0,y0,x1,y1")");
  anchors = {{x0, y0}, {x1, y1}};
}

}  // namespace

bool IsPlacementAttribute(std::string_view name) { return std::ranges::count(kPlacementAttributes, name) > 0; }

Placement ReadPlacement(const XmlElement& element) {
  Placement placement;
  Anchors anchors;
  Margin margin;
  element.Read("pos", placement.anchoredPosition);
  element.Read("size", placement.sizeDelta);
  element.Read("anchor", anchors);
  element.Read("margin", margin);
  element.Read("pivot", placement.pivot);
  element.Read("scale", placement.scale);
  element.Read("rotation", placement.rotation);
  element.Read("opacity", placement.opacity);
  placement.anchorMin = anchors.min;
  placement.anchorMax = anchors.max;
  for (int axis = 0; axis < Vec2::length(); ++axis) {
    // The margin has no effect on an axis whose anchors coincide.
    if (anchors.min[axis] == anchors.max[axis]) continue;
    // Replaces `size` on this axis but adds to `pos`. With margins of 10 and 20 and a pivot of
    // 0.5, the size is -30 and the position moves by 10 - 15 = -5.
    placement.sizeDelta[axis] = -margin.leftBottom[axis] - margin.rightTop[axis];
    placement.anchoredPosition[axis] += margin.leftBottom[axis] + placement.sizeDelta[axis] * placement.pivot[axis];
  }
  return placement;
}

}  // namespace mirvo::detail
