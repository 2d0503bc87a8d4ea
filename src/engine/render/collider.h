// Makes its object's rectangle something that a point of the world can hit, as a finger hits a piece.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace mirvo {

class Collider : public Component {
 public:
  /// The live collider at a world point, or none. Of several, the one whose middle is nearest.
  static Ref<Collider> At(Vec2 point);

  void Validate() const override;

 private:
  void Prepare() override;
};

}  // namespace mirvo
