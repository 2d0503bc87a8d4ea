// Masks made of rectangles. The `SpriteMask`s of a group form one area, and a `Masked` object shows, with all below
// it, only inside or only outside that area: pieces inside the board's cells, a dim layer outside the highlighted ones.
#pragma once

#include "engine/render/visible_tree.h"
#include "engine/scene/component.h"

namespace mirvo {

/// Adds the upright box around its object's rectangle to the group's area.
class SpriteMask : public Component {
 public:
  int group = 0;

  void Describe(Schema& schema) override;

 private:
  void Prepare() override;
};

class Masked : public Component {
 public:
  /// `Everywhere` frees a subtree from a `Masked` above it.
  MaskSide side = MaskSide::Inside;
  int group = 0;

  void Describe(Schema& schema) override;
  void PassDown(VisibleObject& place) const override;
};

}  // namespace mirvo
