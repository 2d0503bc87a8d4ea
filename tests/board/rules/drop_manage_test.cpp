/*
 * Checks where items go in one gravity step, and when the board still has falls to come. A drawn
 * board is loaded, its empty cells are cleared again, one step is run, and the new drawing is
 * compared with the expected one. A step updates the cells at once, while the pictures still have
 * their way to go, so no frames need to run before the cells are read. Refilled items show as "F",
 * which tells them from those that only moved.
 */
#include "board/rules/drop_manage.h"

#include <set>

#include "board/pieces/candy.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;

class GravityTest : public BoardTest {
 protected:
  /// The board after one gravity step, with "F" for whatever the refill brought.
  Drawing AfterStep(const TestLevel& level) {
    Prepare(level);
    DropManage::Instance->FallingObject();
    return Items();
  }

  /// The board as drawn, with nothing fallen yet.
  void Prepare(TestLevel level) {
    // The refill draws from this list alone, so no case may use "F" for an item of its own.
    level.spawn = {{"F", 100}};
    Load(level);
    // A level fills its closed floors, whatever the drawing says.
    for (const Cell cell : AllCells()) {
      // Drawings start with the top row and cells with the bottom one, hence the reversed index.
      if (Words(level.obj.rbegin()[cell.row]).begin()[cell.col] == ".") Board().SetCandy(cell.row, cell.col, nullptr);
    }
  }
};

struct Fall {
  const char* name;
  TestLevel before;
  Drawing after;
};

TEST_F(GravityTest, ItemsFallStraightWhereTheyCanAndSlideWhereNothingElseReaches) {
  // Where both ways are open, a straight fall or the refill comes before a slide. In the shaft, A
  // slides from the top left to the right column and drops to its floor; the next cell up then
  // gets an F by the same way, and a last F fills the top. With the collect line at 2, the waffle
  // rests in row 1 and leaves row 0 empty.
  const Fall cases[] = {
      {"a column falls and is refilled in one step", {.obj = {"A", "B", ".", "."}}, {"F", "F", "A", "B"}},
      {"through gaps", {.obj = {"A", "_", "_", "."}}, {"F", "_", "_", "A"}},
      {"never into a gap", {.obj = {"A", "_", "B"}}, {"A", "_", "B"}},
      {"the refill enters below a gap", {.obj = {"_", "."}}, {"_", "F"}},
      {"but not below a closed hole", {.obj = {"#", "."}}, {"#", "."}},
      {"a closed hole stops an item", {.obj = {"A", "#", "."}}, {"A", "#", "."}},
      {"so does a closed floor", {.obj = {"A", "."}, .floor = {".", "W"}}, {"A", "."}},
      {"a covered item hangs", {.obj = {"A", "B", "."}, .top = {".", "B", "."}}, {"A", "B", "."}},
      {"a slide under a wall", {.obj = {"Z1 A", ". B"}}, {"Z1 F", "A B"}},
      {"a shaft is fed from its top", {.obj = {"A #", "B .", "Z1 ."}}, {"F #", "B F", "Z1 A"}},
      {"no slide where the refill reaches", {.obj = {"A .", "B ."}}, {"A F", "B F"}},
      {"no slide under an item that will fall", {.obj = {"Z1 Z1", "A C", "B ."}}, {"Z1 Z1", "A .", "B C"}},
      {"a waffle stops below the collect line", {.obj = {"H", ".", ".", "."}, .collectLine = 2}, {"F", "F", "H", "."}},
  };
  for (const auto& [name, before, after] : cases) EXPECT_EQ(AfterStep(before), after) << name;
}

TEST_F(GravityTest, TheBoardHasNotSettledWhileAnythingIsStillToFall) {
  const struct {
    const char* name{};
    TestLevel level;
    bool settled{};
  } cases[] = {
      {"an item over an empty cell", {.obj = {"A", "B", "."}}, false},
      {"a column to refill", {.obj = {".", "B"}}, false},
      {"a slide to come", {.obj = {"Z1 A", ". B"}}, false},
      {"a portal to pass", {.obj = {"# .", "A ."}, .floor = {". W", ". ."}, .portals = {". A1", "B1 ."}}, false},
      {"an empty cell that nothing reaches", {.obj = {"A", "#", "."}}, true},
      {"a waffle kept above the collect line", {.obj = {"H", "."}, .collectLine = 2}, true},
  };
  for (const auto& [name, level, settled] : cases) {
    Prepare(level);
    EXPECT_EQ(DropManage::Instance->HasFallsToCome(), !settled) << name;
  }
  // Every item is idle between two steps, and yet the board waits for them.
  Prepare(cases[0].level);
  // Stops in the pause between two steps, where idle items alone could be taken for a settled
  // board.
  RunUntil([] { return !Board().IsBusy(); });
  EXPECT_TRUE(Board().AllIdle());
  EXPECT_FALSE(Board().CheckNone(/*shake=*/false));
}

TEST_F(GravityTest, AnItemWithTwoWaysTakesEither) {
  std::set<Drawing> seen;
  // If both sides are equally likely, twelve tries miss one of them about once in 2000 runs.
  for (int attempt = 0; attempt < 12; ++attempt) seen.insert(AfterStep({.obj = {"# # #", "# A #", ". Z1 ."}}));
  EXPECT_THAT(seen, ElementsAre(Drawing{"# # #", "# . #", ". Z1 A"}, Drawing{"# # #", "# . #", "A Z1 ."}));
}

TEST_F(GravityTest, APortalBringsAsManyItemsAsThereIsRoomFor) {
  const auto withPortal = [](const Drawing& obj) {
    // The entrance "B1" is at the bottom left and the exit "A1" at the top right. The closed floor
    // at the exit keeps the refill out of the right column, so whatever appears there came through
    // the portal or slid in.
    return TestLevel{.obj = obj, .floor = {". . W", ". . .", ". . ."}, .portals = {". . A1", ". . .", "B1 . ."}};
  };
  // Items keep their order: A goes first and lands lowest, then B, then C. In the second case only
  // the exit cell is free, so A alone passes and B is still above the empty entrance when the step
  // ends.
  const Fall cases[] = {
      {"three", withPortal({"C # .", "B # .", "A # ."}), {"F # C", "F # B", "F # A"}},
      {"one", withPortal({"C # .", "B # D", "A # E"}), {"C # A", "B # D", ". # E"}},
      {"up to a fixed item", withPortal({"C # .", "Z1 # .", "A # ."}), {"C # .", "Z1 # .", ". # A"}},
      {"none while the exit is taken", withPortal({"C # Z1", "B # .", "A # ."}), {"C # Z1", "B # .", "A # ."}},
      {"nothing slides in below it", withPortal({"C D .", "B E .", "A D ."}), {"F D C", "F E B", "F D A"}},
  };
  for (const auto& [name, before, after] : cases) EXPECT_EQ(AfterStep(before), after) << name;
}

TEST_F(GravityTest, ItemsComeOutOfAPortalVisibleAndLeaveNoCopyBehind) {
  Start({.obj = {"C # D", "B # .", "A| # ."},
         .floor = {". . W", ". . .", ". . ."},
         .portals = {". . A1", ". . .", "B1 . ."}});
  Settle();
  // D drops from the exit to the bottom first, so the striped A, next through the portal, comes to
  // rest just above it.
  EXPECT_EQ(At({1, 2}), "A|");
  int shown = 0;
  for (const Ref<Candy>& candy : Board().CandyObjParent->GetAllInChildren<Candy>()) {
    // A hidden item or a stray copy subtracts one, so it cannot make up for a missing item: six
    // good items and one copy give 5.
    shown += candy->candySprite->object->IsActiveInTree() && Board().GetCandy(candy->GetCell()) == candy ? 1 : -1;
  }
  EXPECT_EQ(shown, 6);
}

TEST_F(GravityTest, PortalsThatLeadInACircleFeedNothing) {
  EXPECT_THAT(
      AfterStep({.obj = {"# .", "A .", "Z1 ."}, .floor = {". W", ". .", ". ."}, .portals = {". A1", ". .", ". B1"}}),
      testing::Contains(testing::EndsWith(" A")));
}

TEST_F(GravityTest, AnArmedSpawnerBringsOneGoalPieceWhereTheFloorAllows) {
  Load({.obj = {". .", ". ."}, .floor = {". !", ". !"}, .spawn = {{"F", 100}}});
  Board().bCreateTarget = true;
  Board().iCreateTarget4Num = 1;
  Board().sCreateTargetKey = "H";
  DropManage::Instance->FallingObject();
  // The right column has the floor that lets goal pieces in. Its first new item is the waffle,
  // which falls to the bottom, and with the count of 1 spent the next is an ordinary F.
  EXPECT_THAT(Items(), ElementsAre("F F", "F H"));
}

TEST_F(GravityTest, NewItemsStartStackedAboveTheEntry) {
  AfterStep({.obj = {"_", ".", "."}});
  for (const int row : {0, 1}) {
    // The gap is in row 2, so the items for rows 0 and 1 start at the heights of rows 2 and 3.
    // They already belong to their cells while their pictures wait above, and starting one above
    // the other keeps them from overlapping.
    EXPECT_FLOAT_EQ(Board().GetCandy(row, 0)->object->LocalPosition().y, GameManage::GetPositionByRowCol(row + 2, 0).y);
  }
}

}  // namespace
}  // namespace mirvo
