/*
 * Tells which object the pointer would hit at a pixel, and at which pixel each control can be hit.
 * Both answers start from a fresh list of areas, one for each target in the visible tree that
 * takes the pointer, so nothing is kept between calls. The search for a control's point runs the
 * ordinary hit test at sample places, so a reported point is one where that object really is on
 * top.
 */
#include "engine/input/hit_test.h"

#include <array>

#include "engine/application.h"
#include "engine/render/visible_tree.h"

namespace mirvo {
namespace {

/// What a held object's area gains on each side, as a fraction of its size.
constexpr float kHeldSlack = 0.12f;
/// Where a control is tried along each axis, the middle first.
constexpr std::array kProbes{0.5f, 0.3f, 0.7f, 0.15f, 0.85f, 0.03f, 0.97f};

struct HitArea {
  VisibleObject place;
  Ref<PointerTarget> target;
};

/// In tree order.
std::vector<HitArea> ListHitAreas() {
  std::vector<VisibleObject> places;
  ListInTreeOrder(places);
  std::vector<HitArea> areas;
  for (const VisibleObject& place : places) {
    for (const Ref<PointerTarget>& target : TargetsOn(place.object)) areas.push_back({place, target});
  }
  return areas;
}

Ref<Object> Topmost(std::span<const HitArea> areas, Vec2 screen, Ref<Object> held = {}) {
  const VisibleObject* top = nullptr;
  for (const auto& [place, target] : areas) {
    // An equal order passes, so among areas of the same order the later one in the tree wins.
    if (top && place.order < top->order) continue;
    // A held object 200 wide gains 24 on each side, on top of its padding.
    const Vec2 slack = place.rect.Size() * (held == place.object ? kHeldSlack : 0);
    if (place.Contains(screen, target->hitPadding + slack)) top = &place;
  }
  return top ? top->object : nullptr;
}

std::optional<Vec2> FindOpenPoint(std::span<const HitArea> areas, const HitArea& area) {
  const VisibleObject& place = area.place;
  const Rect bounds = place.toScreen.Bounds(place.rect.Grown(area.target->hitPadding))
                          .Intersection(place.clip)
                          .Intersection({{0, 0}, Screen::Size()});
  if (bounds.Empty()) return std::nullopt;
  for (const float y : kProbes) {
    for (const float x : kProbes) {
      const Vec2 exact = bounds.At({x, y});
      // The test runs at the rounded pixel, not at the exact probe, because rounding can step out
      // of a thin area.
      const Vec2 pixel{std::round(exact.x), std::round(exact.y)};
      if (Topmost(areas, pixel) == place.object) return pixel;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<Ref<PointerTarget>> TargetsOn(Ref<Object> object) {
  std::vector<Ref<PointerTarget>> targets;
  if (!object) return targets;
  for (const auto& component : object->Components()) {
    auto* const target = dynamic_cast<PointerTarget*>(component.get());
    if (target && target->IsLive() && target->TakesPointer()) targets.emplace_back(target);
  }
  return targets;
}

Ref<Object> HitTest(Vec2 screen, Ref<Object> held) { return Topmost(ListHitAreas(), screen, held); }

std::vector<ReachableControl> ReachableControls() {
  const std::vector<HitArea> areas = ListHitAreas();
  std::vector<ReachableControl> controls;
  for (const HitArea& area : areas) {
    // An empty handler name still counts as a control; only a missing one is skipped.
    const std::optional<std::string> handler = area.target->ControlHandler();
    if (!handler) continue;
    if (const auto point = FindOpenPoint(areas, area)) controls.push_back({area.place.object, *handler, *point});
  }
  return controls;
}

}  // namespace mirvo
