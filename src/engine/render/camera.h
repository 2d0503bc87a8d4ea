// The view onto the world: centred on the camera's object and turned with it. A scene without a camera is seen as if
// it had a plain one at the origin. Screen points are pixels from the top left.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace mirvo {

class Camera : public Component {
 public:
  static constexpr Color kDefaultBackground{0, 0, 0, 1};

  /// The live camera that woke last; empty when there is none.
  static Ref<Camera> Main();

  // These go through the main camera, or the default view.
  static Affine WorldToScreen();
  static Vec2 WorldToScreen(Vec2 point) { return WorldToScreen().Point(point); }
  static Vec2 ScreenToWorld(Vec2 point) { return WorldToScreen().Inverse().Point(point); }

  Color background = kDefaultBackground;

  /// Half the visible height in world units. Until one is set, it follows the screen so that a world unit is
  /// `kPixelsPerUnit` pixels of the canvas.
  float Size() const;
  void SetSize(float size);

  void Describe(Schema& schema) override;

 private:
  void Prepare() override;
  void OnEnable() override;
  void OnDisable() override;

  /// "viewSize" in a template, where "size" is the object's.
  std::optional<float> viewSize_;
};

}  // namespace mirvo
