// The sprite masks in the form that the painter needs: the whole world cut into a few rectangles that don't overlap,
// each either covered or free. A full board of cells becomes one rectangle. Internal to the renderer.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/render/visible_tree.h"

namespace mirvo {

/// The masks as one graphic meets them. The rectangles are in the world, where they stay upright as the camera turns.
struct MaskRegion {
  std::span<const Rect> shown;
  std::span<const Rect> hidden;
  Affine worldToScreen;
  Affine screenToWorld;
};

class MaskRegions {
 public:
  /// Takes in the masks as they stand. A group is cut anew only when one of its masks has changed.
  void Update();
  /// Null for something that shows everywhere. Good until the next call.
  const MaskRegion* For(const VisibleObject& place);

 private:
  struct Group {
    std::vector<Rect> masks;
    /// The masks that `covered` and `free` were made from.
    std::vector<Rect> cutFor;
    std::vector<Rect> covered;
    std::vector<Rect> free;
    std::vector<float> columns;
    std::vector<float> rows;

    void Cut();
    void CutRow(float bottom, float top);
  };

  std::map<int, Group> groups_;
  MaskRegion region_;
};

}  // namespace mirvo
