// Buried pieces, which are collected once nothing lies on any of their cells.
#include "board/layers/collect.h"

#include "board/layers/down.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

class CollectTest : public BoardTest {};

TEST_F(CollectTest, APieceIsCollectedWhenTheIceOnItsOwnCellsHasGone) {
  // Every cell has ice; the piece lies at the top left, under the cells marked "x".
  const struct {
    const char* key;
    Drawing cells;
  } cases[] = {
      {"I1", {"x . . .", ". . . .", ". . . .", ". . . ."}},   {"I2_1", {"x . . .", "x . . .", ". . . .", ". . . ."}},
      {"I2_2", {"x x . .", ". . . .", ". . . .", ". . . ."}}, {"I4", {"x x . .", "x x . .", ". . . .", ". . . ."}},
      {"I6_1", {"x x . .", "x x . .", "x x . .", ". . . ."}}, {"I6_2", {"x x x .", "x x x .", ". . . .", ". . . ."}},
      {"I9", {"x x x .", "x x x .", "x x x .", ". . . ."}},
  };
  // Row 3 is the top line of the drawing, because rows are counted from the bottom.
  const Cell anchor{3, 0};
  for (const auto& [key, cells] : cases) {
    Load({.obj = Drawing(4, "A B C D"),
          .down = Drawing(4, "ICE1 ICE1 ICE1 ICE1"),
          .collect = {std::string(key) + " . . .", ". . . .", ". . . .", ". . . ."}});
    // The reference is held so that `isRemove` can still be read once the board no longer returns
    // the piece.
    const Ref<Collect> piece = Board().GetCollect(anchor);
    ASSERT_TRUE(piece) << key;

    std::vector<Cell> covered;
    for (const Cell cell : AllCells()) {
      const int row = 3 - cell.row, column = 2 * cell.col;
      if (cells[row][column] == 'x') {
        covered.push_back(cell);
      }
    }
    // The piece must still be there before each removal. "I4" is therefore checked with 4, 3, 2
    // and 1 ice left, and only the last removal may collect it, whatever order the cells are
    // cleared in.
    for (std::size_t index = 0; index < covered.size(); ++index) {
      EXPECT_TRUE(Board().GetCollect(anchor)) << key << " with " << covered.size() - index << " ice left on it";
      DownManage::CheckRemove(covered[index].row, covered[index].col);
    }
    EXPECT_FALSE(Board().GetCollect(anchor)) << key;
    EXPECT_TRUE(piece->isRemove) << key;
  }
}

}  // namespace
}  // namespace mirvo
