// The space of the interface, measured in reference pixels. A canvas that wakes with no other above it covers the
// screen and stands in the camera's view, so it keeps still while the camera shakes and its children have true world
// positions. Any other canvas only gives its subtree a sorting order.
#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace mirvo {

class Canvas : public Component {
 public:
  /// Every screen shows at least this many reference pixels.
  static constexpr Vec2 kReferenceSize{720, 1280};

  /// The screen's size in reference pixels.
  static Vec2 ScreenSize();
  /// Puts the root canvases into the view. The engine calls it every frame, and whenever the view changes its size.
  static void FitRoots();

  /// Without one, the subtree keeps the order of the canvas above, or 0.
  std::optional<int> order;
  /// Off for a canvas that stays where it is put, even with no canvas above it.
  bool coversScreen = true;

  void Describe(Schema& schema) override;
  void PassDown(VisibleObject& place) const override;

 private:
  void Prepare() override;
  void OnEnable() override;
  bool IsNested() const;
  void Fit();
  /// Gives back its own placement to a root that has been put under another canvas.
  void Release();

  /// A root's placement as it woke, and as it was last fitted.
  std::optional<Placement> own_;
  std::optional<Placement> fitted_;
};

/// Cuts off whatever its object and the descendants draw outside the object's rectangle.
class Clip : public Component {
 public:
  void PassDown(VisibleObject& place) const override;
};

}  // namespace mirvo
