// Dims its object's rectangle but for a hole over one target, and lets the pointer through only there. Without an
// active target it shows nothing and stops nothing.
#pragma once

#include <array>

#include "engine/scene/object.h"

namespace mirvo {

class GuideHighlightMask : public Component {
 public:
  void SetMaskBtn(Ref<Object> target) { targetRectTransform = target; }

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void LateUpdate() override;

  Color color;
  Ref<Object> targetRectTransform;
  /// Optional; it follows the target.
  Ref<Object> arrow;

  /// Left of the hole, above it, right of it and below it.
  std::array<Ref<Object>, 4> shades_;
};

}  // namespace mirvo
