/*
 * Checks which items one match pass removes and where it leaves a new special. A drawn board is
 * loaded without letting it run on, the pass marks items through their state and flags, and the
 * tests read these marks or clear the marked items and compare drawings. Since no frames run in
 * between, nothing falls and no second match can arise from the first.
 */
#include "board/rules/remove_manage.h"

#include "board/pieces/candy.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;

class MatchTest : public BoardTest {
 protected:
  /// Runs one match pass, and shows the board without the items that it has begun to remove.
  static Drawing AfterPass() {
    RemoveManage::Instance->CheckRemove();
    Board().ForEachCandy([](const Candy& candy) {
      // An item that turns into a special keeps the state None, so it stays in the drawing with
      // its new mark.
      if (candy.state != CandyState::None) Board().SetCandy(candy.row, candy.col, nullptr);
    });
    return Items();
  }
};

TEST_F(MatchTest, APassTakesTheBestMatchOfEachGroupAndLeavesItsSpecial) {
  const struct {
    const char* name;
    Drawing before;
    Drawing after;
  } cases[] = {
      {"two, and a bend, are no match", {"A A B", "B A C"}, {"A A B", "B A C"}},
      {"three in a row, without what only touches it", {"B A C", "A A A"}, {"B A C", ". . ."}},
      {"three in a column", {"A B", "A C", "A B"}, {". B", ". C", ". B"}},
      {"a row of four: column stripes on the leftmost", {"B A A A A"}, {"B A| . . ."}},
      {"a column of four: row stripes on the lowest", {"A", "A", "A", "A"}, {".", ".", ".", "A-"}},
      {"an L: wrapped at the corner", {"A A A", "B C A", "C B A"}, {". . A+", "B C .", "C B ."}},
      {"a cross beats four", {"B A C B", "C A B C", "A A A A"}, {"B . C B", "C . B C", ". A+ . ."}},
      {"a square", {"A A", "A A"}, {". .", "A* ."}},
      {"a square takes a fifth beside its far row", {"A A A", "A A B"}, {". . .", "A* . B"}},
      {"a square takes a fifth above its far column", {"B A", "A A", "A A"}, {"B .", ". .", "A* ."}},
      {"four beats a square", {"A A B C", "A A A A"}, {"A A B C", "A| . . ."}},
      {"two rows of one group both go", {"B C A A A", "A A A B C"}, {"B C . . .", ". . . B C"}},
      {"a hole breaks a line", {"A A _ A A"}, {"A A _ A A"}},
      {"obstacles never match", {"S4 S4 S4", "S4 S4 S4"}, {"S4 S4 S4", "S4 S4 S4"}},
  };
  for (const auto& [name, before, after] : cases) {
    Load({.obj = before});
    EXPECT_EQ(AfterPass(), after) << name;
  }
}

TEST_F(MatchTest, FiveMakeAColorBombAndLeaveWhatCrossesThem) {
  Load({.obj = {"B C A B C", "C B A C B", "A A A A A"}});
  const Drawing after = AfterPass();
  EXPECT_EQ(Board().GetCandy(0, 0)->nowSkillType, SkillType::SkillC);
  // The column of three As crosses the row, yet its upper two stay. The bottom left word is left
  // open, since the bomb is checked by its skill type above.
  EXPECT_THAT(after, ElementsAre("B C A B C", "C B A C B", testing::EndsWith(" . . . .")));
}

TEST_F(MatchTest, ASpecialHandsTheNewOneToItsFirstPlainNeighbour) {
  Load({.obj = {"A A- A A"}});
  // The check starts from the striped item itself, which must not be overwritten: it waits for its
  // own removal, and the new column stripes go to the plain candy on its left.
  RemoveManage::Instance->CheckObj(Board().GetCandy(0, 1), false);
  EXPECT_EQ(Board().GetCandy(0, 0)->changeToSkillType, SkillType::SkillV);
  EXPECT_TRUE(Board().GetCandy(0, 1)->GetIsWaitRemove());
  EXPECT_FALSE(Board().GetCandy(0, 1)->skillCompoundMove);
  EXPECT_TRUE(Board().GetCandy(0, 2)->skillCompoundMove);
}

TEST_F(MatchTest, JellyAndFallingItemsBreakAMatchButAWebDoesNot) {
  Load({.obj = {"A A A", "B B B", "C C C"}, .top = {". A2 .", ". . .", ". B ."}});
  Board().GetCandy(1, 2)->moveState = CandyMoveState::Move;
  // The row of Bs is broken by the item marked as moving. In the bottom row the web counts as part
  // of the line, but it protects its own C, so only the outer two go.
  EXPECT_THAT(AfterPass(), ElementsAre("A A A", "B B B", ". C ."));
}

TEST_F(MatchTest, APassIsOneStepOfTheCascadeAndReleasesTheHitLocks) {
  Load({.obj = {"A A A A", "C D C D", "B B B C"}});
  Board().removeIndex = 1;
  RemoveManage::Instance->CheckRemove();
  RemoveManage::Instance->CheckRemove();
  // The first pass removes two groups and still counts as one step. The second finds nothing new
  // and must not count at all.
  EXPECT_EQ(Board().removeIndex, 2);
  EXPECT_FALSE(Board().AnyCandy([](const Candy& candy) { return candy.isLock; }));
}

TEST_F(MatchTest, HoneyUnderOneItemSpreadsUnderItsWholeMatch) {
  Load({.obj = {"B B B", "A A A"}, .down = {". . .", ". . D"}});
  RemoveManage::Instance->CheckRemove();
  EXPECT_THAT(UnderLayer(), ElementsAre(". . .", "D D D"));
}

}  // namespace
}  // namespace mirvo
