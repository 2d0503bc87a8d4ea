/*
 * Builds the mapping from world to screen out of the main camera, and has the root canvases fitted
 * again when a camera wakes, is enabled or disabled, or gets a new size. The mapping is worked out
 * anew on each call.
 */
#include "engine/render/camera.h"

#include "engine/application.h"
#include "engine/render/canvas.h"
#include "engine/render/roster.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

float DefaultSize() { return Canvas::ScreenSize().y / kPixelsPerUnit / 2; }

}  // namespace

MIRVO_COMPONENT(Camera);

void Camera::Describe(Schema& schema) { MIRVO_FIELDS(background, viewSize_); }

Ref<Camera> Camera::Main() {
  Ref<Camera> youngest;
  Roster<Camera>::ForEach([&](Camera& camera) { youngest = &camera; });
  return youngest;
}

Affine Camera::WorldToScreen() {
  const Ref<Camera> camera = Main();
  const float zoom = Screen::Size().y / 2 / (camera ? camera->Size() : DefaultSize());
  // The negative y turns the world's upward axis into the screen's downward one.
  Affine viewToScreen = Affine::From(Screen::Size() * 0.5f, 0, {zoom, -zoom});
  if (!camera) return viewToScreen;
  const Affine eye = camera->object->LocalToWorld();
  // Only the object's place and angle count; its scale is left out, so the zoom depends on the
  // size alone.
  return viewToScreen * Affine::From(eye.origin, AngleOf(eye.x), {1, 1}).Inverse();
}

float Camera::Size() const { return viewSize_ ? *viewSize_ : DefaultSize(); }

void Camera::SetSize(float size) {
  viewSize_ = size;
  Canvas::FitRoots();
}

void Camera::Prepare() {
  Roster<Camera>::Add(*this);
  Canvas::FitRoots();
}

void Camera::OnEnable() { Canvas::FitRoots(); }
void Camera::OnDisable() { Canvas::FitRoots(); }

}  // namespace mirvo
