/*
 * Places root canvases so that they cover the camera's view, and passes sorting order and clipping
 * down the visible tree. A root saves its own placement when it wakes, and each fit overwrites the
 * object's placement and remembers the result. Release compares the two to decide what to give
 * back.
 */
#include "engine/render/canvas.h"

#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/roster.h"
#include "engine/render/visible_tree.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

/// Screen pixels in a reference pixel.
float ScreenScale() {
  const Vec2 ratio = Screen::Size() / Canvas::kReferenceSize;
  // A screen of 1080 by 2400 has the ratios 1.5 and 1.875; the smaller one makes the canvas 720 by
  // 1600.
  return std::min(ratio.x, ratio.y);
}

}  // namespace

MIRVO_COMPONENT(Canvas);
MIRVO_COMPONENT(Clip);

void Canvas::Describe(Schema& schema) { MIRVO_FIELDS(order, coversScreen); }

Vec2 Canvas::ScreenSize() { return Screen::Size() / ScreenScale(); }

void Canvas::FitRoots() {
  Roster<Canvas>::ForEach([](Canvas& canvas) { canvas.Fit(); });
}

void Canvas::PassDown(VisibleObject& place) const {
  place.pixelSize = 1;
  place.order = order.value_or(place.order);
}

void Canvas::Prepare() {
  if (IsNested()) return;
  own_ = *object;
  Roster<Canvas>::Add(*this);
  Fit();
}

void Canvas::OnEnable() { Fit(); }

bool Canvas::IsNested() const {
  const Ref<Object> parent = object->Parent();
  return parent && parent->GetInParents<Canvas>();
}

void Canvas::Fit() {
  // Only a canvas that woke as a root has this, and Release clears it, so Fit leaves the others
  // alone.
  if (!own_) return;
  if (!coversScreen || IsNested()) return Release();
  const Ref<Object> parent = object->Parent();
  const Affine parentToScreen = Camera::WorldToScreen() * (parent ? parent->LocalToWorld() : Affine{});
  const Affine local =
      parentToScreen.Inverse() * Affine::From(Screen::Size() * 0.5f, 0, {ScreenScale(), -ScreenScale()});
  object->SetSize(ScreenSize());
  // Puts the rectangle's centre, rather than the object's origin, at the middle of the screen.
  object->SetLocalPosition(local.Point(-object->LocalRect().Center()));
  object->scale = {Length(local.x), Length(local.y)};
  object->rotation = AngleOf(local.x);
  fitted_ = *object;
}

void Canvas::Release() {
  // What the game has set since the last fit stays.
  const auto restore = [this](auto field) {
    if (fitted_ && *object.*field == *fitted_.*field) *object.*field = *own_.*field;
  };
  restore(&Placement::anchoredPosition);
  restore(&Placement::sizeDelta);
  restore(&Placement::scale);
  restore(&Placement::rotation);
  own_.reset();
}

void Clip::PassDown(VisibleObject& place) const { place.clip = place.ScreenBounds(); }

}  // namespace mirvo
