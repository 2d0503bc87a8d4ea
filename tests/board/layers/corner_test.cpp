// The outline around the playable cells.
#include "board/layers/corner.h"

#include <algorithm>
#include <cmath>

#include "board/res_manage.h"
#include "engine/render/sprite_renderer.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::UnorderedElementsAreArray;

// One piece of the outline in a form that can be compared and printed.
struct Piece {
  CornerType type;
  CornerDirectionType direction;
  /// From the centre of the cell given, in half cells.
  Cell cell;
  // The edge of a 9 by 9 board lies 4.5 cells from its middle cell, which is 9 here.
  Vec2 offset;

  // The comparison is exact, so offsets have to be rounded before they are stored.
  bool operator==(const Piece&) const = default;
};

// GoogleTest finds this by its name and prints readable pieces when a match fails.
void PrintTo(const Piece& piece, std::ostream* out) {
  *out << EnumName(piece.type) << ' ' << EnumName(piece.direction) << " at (" << piece.cell.row << ", "
       << piece.cell.col << ") + (" << piece.offset.x << ", " << piece.offset.y << ")";
}

class OutlineTest : public BoardTest {
 protected:
  /// The pieces of one type, each told by its picture and placed from the centre of `cell`.
  static std::vector<Piece> PiecesOf(CornerType type, Cell cell) {
    // A piece's direction is its picture's index in the list, so the order of each list must agree
    // with `CornerDirectionType`.
    const ResManage& art = *ResManage::Instance;
    const std::vector<Sprite>& pictures = type == CornerType::Interior ? art.InteriorCorner
                                          : type == CornerType::Line   ? art.LineCorner
                                                                       : art.OutSidelCorner;
    std::vector<Piece> pieces;
    for (const Ref<Object>& child : Board().CornerObjParent->Children()) {
      const Ref<SpriteRenderer> picture = child->Get<SpriteRenderer>();
      // Inactive children are passed over, so pieces that are switched off are not counted as part
      // of the outline.
      if (!child->IsActive() || !child->Get<Corner>()) continue;
      const auto found = std::ranges::find(pictures, picture->sprite);
      // A picture from another list means a piece of another type.
      if (found == pictures.end()) continue;
      const Vec2 offset = (child->LocalPosition() - GameManage::GetPositionByRowCol(cell)) / (kCellPitch / 2);
      pieces.push_back({type,
                        static_cast<CornerDirectionType>(found - pictures.begin()),
                        cell,
                        {std::round(offset.x * 100) / 100, std::round(offset.y * 100) / 100}});
    }
    return pieces;
  }
};

TEST_F(OutlineTest, ARectangleHasFourCornersAndHalfEdgesAndAHoleAddsItsInnerCorners) {
  using enum CornerDirectionType;
  Load({.obj = Drawing(9, "A B C D E F A B C")});
  const Cell middle{4, 4};
  EXPECT_THAT(
      PiecesOf(CornerType::OutSide, middle),
      UnorderedElementsAreArray(
          {Piece{CornerType::OutSide, Left, middle, {-9, 9}}, Piece{CornerType::OutSide, Top, middle, {9, 9}},
           Piece{CornerType::OutSide, Right, middle, {9, -9}}, Piece{CornerType::OutSide, Bot, middle, {-9, -9}}}));
  const std::vector<Piece> lines = PiecesOf(CornerType::Line, middle);
  // A side of nine cells has 18 half edges. The corner pieces take the one at each end, which
  // leaves 16.
  EXPECT_EQ(lines.size(), 4u * 16);
  for (const CornerDirectionType side : {Left, Top, Right, Bot}) {
    EXPECT_EQ(std::ranges::count(lines, side, &Piece::direction), 16) << EnumName(side);
  }
  EXPECT_THAT(PiecesOf(CornerType::Interior, middle), testing::IsEmpty());

  Drawing holed = Drawing(9, "A B C D E F A B C");
  holed[4] = "A B C D # F A B C";
  Load({.obj = holed});
  EXPECT_THAT(
      PiecesOf(CornerType::Interior, middle),
      UnorderedElementsAreArray(
          {Piece{CornerType::Interior, Top, middle, {-1, -1}}, Piece{CornerType::Interior, Right, middle, {-1, 1}},
           Piece{CornerType::Interior, Left, middle, {1, -1}}, Piece{CornerType::Interior, Bot, middle, {1, 1}}}));
  // Each side of the hole is two half edges long, and its inner corners cover both, so no line is
  // added.
  EXPECT_EQ(PiecesOf(CornerType::Line, middle).size(), 4u * 16);
}

}  // namespace
}  // namespace mirvo
