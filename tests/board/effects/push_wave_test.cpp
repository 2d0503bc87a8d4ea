// The wave that a big blast sends through the items around it.
#include "board/effects/effect_manage.h"
#include "board/pieces/candy.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

/// Pairs in a stagger: no match anywhere.
Drawing StillBoard() {
  Drawing rows;
  for (int row = DataManage::kMaxSide - 1; row >= 0; --row) {
    std::string& text = rows.emplace_back();
    for (int col = 0; col < DataManage::kMaxSide; ++col) text += std::string(1, 'A' + (col / 2 + row) % 5) + " ";
  }
  return rows;
}

Vec2 PictureOffset(Cell cell) { return Board().GetCandy(cell)->candySprite->object->LocalPosition(); }

class PushWaveTest : public BoardTest {};

TEST_F(PushWaveTest, TheRingsThreeToFiveCellsOutAreShovedOutwardAndBackAndTheBoardWaitsForThem) {
  Start({.obj = StillBoard()});
  const Cell centre{4, 4};
  EffectManage::Instance->PlayBoomAnim2(Board().GetCandy(centre), 0.2f);
  RunFrames(20);

  // Outward, away from the centre: along the sides, and diagonally at the corners of a ring.
  const struct {
    Cell cell;
    int x = 0, y = 0;
  } cases[] = {{{4, 7}, 1, 0},   {{4, 1}, -1, 0}, {{7, 4}, 0, 1}, {{1, 4}, 0, -1}, {{7, 7}, 1, 1},
               {{1, 1}, -1, -1}, {{8, 0}, -1, 1}, {{5, 5}, 0, 0}, {{6, 2}, 0, 0},  {{4, 4}, 0, 0}};
  for (const auto& [cell, x, y] : cases) {
    const Vec2 offset = PictureOffset(cell);
    EXPECT_EQ((offset.x > 0) - (offset.x < 0), x) << cell.row << ", " << cell.col;
    EXPECT_EQ((offset.y > 0) - (offset.y < 0), y) << cell.row << ", " << cell.col;
  }

  // The outermost ring is shoved last, and comes to rest 0.61 s after the wave was due.
  RunFrames(26);
  EXPECT_TRUE(Board().IsBusy());
  RunFrames(6);
  EXPECT_FALSE(Board().IsBusy());
  for (const Cell cell : AllCells()) EXPECT_EQ(PictureOffset(cell), Vec2(0, 0)) << cell.row << ", " << cell.col;
}

}  // namespace
}  // namespace mirvo
