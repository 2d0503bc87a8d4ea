// One piece of the board's outline: a corner, or half of a cell's edge.
#pragma once

#include "engine/core/enum.h"
#include "engine/scene/component.h"

namespace mirvo {

/// A concave corner, a straight piece and a convex corner.
MIRVO_ENUM(CornerType, Interior, Line, OutSide);
MIRVO_ENUM(CornerDirectionType, Left, Top, Right, Bot);
/// The halves of an edge: `A` is the left or lower one.
MIRVO_ENUM(CornerABType, A, B);

class Corner : public Component {
 public:
  void InitCorner(int row, int col, CornerType type, CornerDirectionType direction, CornerABType half);
};

}  // namespace mirvo
