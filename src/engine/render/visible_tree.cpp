/*
 * Carries transform, rectangle and opacity down the scene tree, starting from a view of the whole
 * screen. The full walk and `Locate` share one step, `Descend`, so both place an object alike.
 * Only the walk leaves inactive objects out.
 */
#include "engine/render/visible_tree.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace mirvo {
namespace {

VisibleObject WholeView() { return {.toScreen = Camera::WorldToScreen(), .clip = {{0, 0}, Screen::Size()}}; }

VisibleObject Descend(const VisibleObject& parent, Object& child) {
  VisibleObject place = parent;
  place.object = &child;
  place.toScreen = parent.toScreen * child.TransformIn(parent.rect);
  place.rect = child.RectIn(parent.rect);
  place.opacity *= child.opacity;
  // Comes after the object's own values are in, so a component can change them for the object and
  // for everything below.
  for (const auto& component : child.Components()) {
    if (component->IsEnabled()) component->PassDown(place);
  }
  return place;
}

void ListChildren(const Object& object, const VisibleObject& place, std::vector<VisibleObject>& list) {
  for (const auto& child : object.ChildrenView()) {
    if (!child->IsActiveInTree()) continue;
    const VisibleObject childPlace = Descend(place, *child);
    list.push_back(childPlace);
    ListChildren(*child, childPlace, list);
  }
}

}  // namespace

bool VisibleObject::Contains(Vec2 screenPoint, Vec2 margin) const {
  // An object scaled to 0 has no inverse, so the determinant is tested before `Inverse` is asked
  // for.
  return !clip.Empty() && clip.Contains(screenPoint) && toScreen.Determinant() != 0 &&
         rect.Grown(margin).Contains(toScreen.Inverse().Point(screenPoint));
}

void ListInTreeOrder(std::vector<VisibleObject>& list) {
  list.clear();
  ListChildren(Object::Top(), WholeView(), list);
}

std::vector<VisibleObject> ListBackToFront() {
  std::vector<VisibleObject> list;
  ListInTreeOrder(list);
  // Must be stable to keep tree order among equals: orders 0, 5, 0 come out as first, third,
  // second.
  std::ranges::stable_sort(list, {}, &VisibleObject::order);
  return list;
}

VisibleObject Locate(Object& object) {
  const Ref<Object> parent = object.Parent();
  return Descend(parent ? Locate(*parent) : WholeView(), object);
}

}  // namespace mirvo
