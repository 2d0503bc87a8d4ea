/*
 * Checks when a swap is accepted, refused or ignored, and what it costs. A test loads or starts a
 * small drawn level, swaps two cells, and compares the drawing and the moves left. Press, drag and
 * lift are separate steps for tests that must look at the board in the middle of a gesture; the
 * press has to come first, because the drags and the lift are placed relative to it. Drawings list
 * the top row first, while cells count their rows from the bottom.
 */
#include "board/rules/candy_change.h"

#include "board/pieces/candy.h"
#include "board/rules/candy_manage.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;

class SwapTest : public BoardTest {
 protected:
  void Press(Cell cell) {
    Input::PostPointerDown(pressedAt_ = Camera::WorldToScreen(Board().GetCandy(cell)->object->Position()));
    RunFrames(2);
  }

  /// In screen pixels from the press, with y down.
  void DragBy(Vec2 offset) {
    // The offset counts from the press and not from the last drag, so two calls do not add up.
    Input::PostPointerMove(pressedAt_ + offset);
    RunFrames(1);
  }

  void Lift() {
    Input::PostPointerUp(pressedAt_);
    RunFrames(1);
  }

  /// Swapping the middle of the bottom row upwards makes a line, and sideways does not.
  const TestLevel oneMove{.obj = {"C D E", "B A C", "A B A"}};

 private:
  Vec2 pressedAt_{0, 0};
};

TEST_F(SwapTest, ASwapCostsAMoveOnlyWhenItMatchesOrFiresAPair) {
  const struct {
    const char* name{};
    TestLevel level;
    bool accepted{};
  } cases[] = {
      {"the dragged item makes a line", {.obj = {"A B A A"}}, true},
      {"the partner makes a line", {.obj = {"B A", "A C", "A D"}}, true},
      {"a square", {.obj = {"A B A", "C A A"}}, true},
      {"two specials", {.obj = {"A- B+"}}, true},
      {"a colour bomb and a candy", {.obj = {"A G"}}, true},
      {"an obstacle gives way to a line", {.obj = {"A S4 A A"}}, true},
      {"nothing matches", {.obj = {"A B A"}}, false},
      {"one special is a candy like any other", {.obj = {"A- B C"}}, false},
      {"a colour bomb and an obstacle", {.obj = {"G S4"}}, false},
      {"a fixed partner", {.obj = {"A Z1 A A"}}, false},
      {"a covered item", {.obj = {"A B A A"}, .top = {"B . . ."}}, false},
      {"a line that jelly breaks", {.obj = {"A B A A"}, .top = {". . . A2"}}, false},
  };
  for (const auto& [name, level, accepted] : cases) {
    SCOPED_TRACE(name);
    Start(level);
    const Drawing before = Items();
    // Rows count from the bottom, so the first drawn row has the highest index, whatever the
    // height. Each case swaps the two leftmost items of that row.
    const int topRow = DataManage::GribHeight() - 1;
    Swap({topRow, 0}, {topRow, 1});
    EXPECT_EQ(CandyChange::Instance->isSwitch, accepted);
    // The bool counts as 0 or 1, so an accepted swap costs exactly one move.
    EXPECT_EQ(MovesLeft(), level.moves - accepted);
    EXPECT_EQ(Items() != before, accepted);
  }
}

TEST_F(SwapTest, EachPairOfSpecialsHasItsExchangeInEitherOrder) {
  using enum ExchangeType;
  Load({.obj = {"A B- C| D+ E* G"}});
  // Rows and columns both follow the six items of the level from left to right, so the table must
  // mirror itself across its diagonal. The plain candy, at index 0, pairs only with the colour
  // bomb, at index 5.
  const ExchangeType expected[6][6] = {
      {None, None, None, None, None, EX_C},          {None, EX_H_V, EX_H_V, EX_3_HV, EX_3_H, EX_C},
      {None, EX_H_V, EX_H_V, EX_3_HV, EX_3_V, EX_C}, {None, EX_3_HV, EX_3_HV, EX_T_T, EX_F_T, EX_C},
      {None, EX_3_H, EX_3_V, EX_F_T, EX_F_F, EX_C},  {EX_C, EX_C, EX_C, EX_C, EX_C, EX_C_C}};
  // The range serves as 36 pairs of column numbers here, not as cells, so that each item also
  // meets its own kind.
  for (const auto [first, second] : CellRange({0, 0}, {5, 5})) {
    EXPECT_EQ(CandyChange::ExchangeOf(Board().GetCandy(0, first), Board().GetCandy(0, second)), expected[first][second])
        << At({0, first}) << " with " << At({0, second});
  }
}

TEST_F(SwapTest, TheSpecialLandsOnTheSwappedItem) {
  Start({.obj = {"C D A C", "A A B A"}});
  // Completes four As in the bottom row. The stripes must form in column 2, where the swapped A
  // arrives, and not on the leftmost item as in a match without a swap.
  Swap({1, 2}, {0, 2});
  RunUntil([] { return At({0, 2}) == "A|"; }, 1);
}

TEST_F(SwapTest, ADragChoosesItsPartnerBeyondFortyPixelsAlongTheLongerAxis) {
  Load({.obj = {"B C B", "D A E", "B F B"}});
  // Here y points up, unlike in DragBy: {10, 41} finds the C above. Exactly 40 is still too short,
  // and on a tie, as in {50, 50}, the vertical axis wins.
  const std::pair<Vec2, std::string> cases[] = {{{40, 0}, ""},   {{41, 0}, "E"},  {{-41, 30}, "D"}, {{0, -40}, ""},
                                                {{10, 41}, "C"}, {{50, 50}, "C"}, {{-50, -50}, "F"}};
  for (const auto& [drag, key] : cases) {
    const Ref<Candy> partner = CandyManage::GetChangeObj(Board().GetCandy(1, 1), {0, 0}, drag);
    EXPECT_EQ(partner ? partner->key : "", key) << drag.x << ", " << drag.y;
  }
}

TEST_F(SwapTest, ASmallWindowNeedsAShorterDragAndTheEdgeDoesNotSpendThePress) {
  device.screen = {360, 640};
  Restart();
  Start(oneMove);
  Press({0, 1});
  // Nothing lies below the bottom row, so this drag finds no partner and the press stays usable.
  // The next two, of 19 and 21 pixels upwards, close in on the shorter limit of this window.
  DragBy({0, 30});
  DragBy({0, -19});
  EXPECT_EQ(MovesLeft(), oneMove.moves);
  DragBy({0, -21});
  EXPECT_EQ(MovesLeft(), oneMove.moves - 1);
}

TEST_F(SwapTest, ARefusedSwapSpringsBackAndSpendsThePress) {
  Start(oneMove);
  Press({0, 1});
  DragBy({60, 0});
  Settle();
  EXPECT_EQ(Items(), oneMove.obj);
  Board().ForEachCandy([](const Candy& candy) {
    EXPECT_LT(Distance(candy.object->LocalPosition(), GameManage::GetPositionByRowCol(candy.GetCell())), 0.001f);
  });

  // This drag would complete the bottom row, but the refused swap has used up the press. Only
  // after the finger lifts does the same swap count.
  DragBy({0, -60});
  EXPECT_EQ(MovesLeft(), oneMove.moves);
  Lift();
  Swap({0, 1}, {1, 1});
  EXPECT_EQ(MovesLeft(), oneMove.moves - 1);
}

TEST_F(SwapTest, AnItemThatIsRemovedUnderTheFingerIsNotSwapped) {
  // The closed holes above keep the refill out, so the emptied cell stays empty and the drag has
  // no new item to pick up.
  Start({.obj = {"# # #", "A- B+ C"}});
  Press({0, 0});
  const Ref<Candy> held = Board().GetCandy(0, 0);
  // Without its stripes the item goes alone; otherwise it would sweep the row and take the other
  // two with it.
  held->nowSkillType = SkillType::None;
  held->TakeNow(held->candyType);
  Settle();
  DragBy({60, 0});
  EXPECT_THAT(Items(), ElementsAre("# # #", ". B+ C"));
  EXPECT_TRUE(Board().CheckNone(false));
}

TEST_F(SwapTest, NothingSwapsWithoutMoves) {
  Start(oneMove);
  LevelManage::Instance->iMove = 0;
  Swap({0, 1}, {1, 1});
  EXPECT_EQ(Items(), oneMove.obj);
  EXPECT_EQ(MovesLeft(), 0);
}

TEST_F(SwapTest, TheDebugModeSwapsForFreeAndMatchesNothing) {
  Start(oneMove);
  CandyChange::Instance->isDebug = true;
  Swap({0, 1}, {1, 1});
  RunSeconds(1);
  // The three As still stand after a second, so the line was made but not matched.
  EXPECT_THAT(Items(), ElementsAre("C D E", "B B C", "A A A"));
  EXPECT_EQ(MovesLeft(), oneMove.moves);
}

TEST_F(SwapTest, ALevelThatIsLeftInMidSwapDoesNotBlockTheNext) {
  Start(oneMove);
  Swap({0, 1}, {1, 1});
  // Keeps the move from ending while the screen is being covered.
  Board().SetDelayTime(60);
  Start(oneMove);
  Swap({0, 1}, {1, 1});
  Settle();
  // The second start brings the moves back to full, so the one missing move is that of the second
  // swap.
  EXPECT_EQ(MovesLeft(), oneMove.moves - 1);
}

}  // namespace
}  // namespace mirvo
