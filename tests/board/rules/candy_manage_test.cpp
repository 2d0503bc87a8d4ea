/*
 * Checks which keys the board hands out, both when a level is filled and when a single cell is
 * refilled. Tests load a drawn level with a weighted spawn list, then read the board or draw many
 * keys for one cell and look at the counts. Drawing a key does not place it, so the same cell can
 * be asked again and again on an unchanged board. The state that does carry over between draws,
 * such as presets and the last clam, has tests of its own.
 */
#include "board/rules/candy_manage.h"

#include <map>

#include "board/pieces/candy.h"
#include "driver/board_play.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;
using testing::Key;

class SpawnTest : public BoardTest {
 protected:
  /// How often each key comes in many draws.
  static std::map<std::string, int> Draws(Cell cell = kNoCell) {
    // A key that never came has no entry, so a list of expected keys also proves that no other was
    // drawn. The map sorts by key, which is the order that ElementsAre relies on.
    std::map<std::string, int> counts;
    for (int draw = 0; draw < 1000; ++draw) ++counts[CandyManage::Instance->GetRandomCandy({}, cell.row, cell.col)];
    return counts;
  }

  const std::vector<LevelObject> twoColors{{"A", 100}, {"B", 100}};
};

TEST_F(SpawnTest, ARandomBoardStartsWithoutAMatch) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    // With A at 900 of 1000, a fill that ignored matches would be all but certain to contain one.
    Load({.obj = Drawing(9, "@ @ @ @ @ @ @ @ @"), .spawn = {{"A", 900}, {"B", 50}, {"C", 20}, {"D", 20}, {"E", 10}}});
    EXPECT_FALSE(Board().AnyCandy([](Candy& candy) { return CandyManage::CheckCanRemvoe(&candy); }));
  }
}

TEST_F(SpawnTest, FixedItemsStayAndRandomOnesGiveWay) {
  Load({.obj = {"A @ A #", "C- C| C+ C*", ". _ G Z2"}, .spawn = {{"A", 1000}, {"B", 1}}});
  // The open cell lies between two As, so it gets B although A weighs a thousand times more. The
  // four Cs form a line, but they are drawn and must stay.
  EXPECT_THAT(Items(), ElementsAre("A B A #", "C- C| C+ C*", ". _ G Z2"));
  EXPECT_EQ(Board().GetCandy(0, 2)->nowSkillType, SkillType::SkillC);
  EXPECT_EQ(CandyManage::Instance->iCandyNum, 10);
}

TEST_F(SpawnTest, ACellWhereEveryKeyMatchesGetsAKeyDrawnByItsWeight) {
  std::map<std::string, int> counts;
  for (int load = 0; load < 40; ++load) {
    Load({.obj = {"A A @ B B"}, .spawn = {{"A", 100}, {"B", 300}}});
    ++counts[At({0, 2})];
  }
  // A completes a line on the left and B on the right, so neither can be avoided and the weights
  // decide. Of 40 loads about 10 should give A and 30 give B; the bounds leave room for chance.
  EXPECT_THAT(counts, ElementsAre(testing::Pair("A", testing::Gt(3)), testing::Pair("B", testing::Gt(20))));
}

TEST_F(SpawnTest, ABoardIsNotReadyWhileAMatchWaitsToBeFound) {
  Load({.obj = {"B C D E", "A A A C"}, .spawn = {{"H", 100}}});
  const auto matchWaits = [] {
    return Board().AnyCandy([](Candy& candy) { return CandyManage::CheckCanRemvoe(&candy); });
  };
  // Without a waiting match at the start, the check after the loop would prove nothing.
  ASSERT_TRUE(matchWaits());
  int frame = 0;
  for (; frame < 600 && !IsBoardReady(); ++frame) RunFrames(1);
  ASSERT_TRUE(IsBoardReady());
  EXPECT_FALSE(matchWaits()) << "ready after " << frame << " frames";
}

TEST_F(SpawnTest, DrawsFollowTheWeights) {
  Load({.obj = {"A B"}, .spawn = {{"A", 0}, {"B", 1}, {"C", 3}}});
  // The weights 1 and 3 give C about 750 of 1000 draws, with a standard deviation near 14, so the
  // bounds lie more than three deviations away. A weighs 0 and must not come at all.
  EXPECT_THAT(Draws(), ElementsAre(Key("B"), testing::Pair("C", testing::AllOf(testing::Gt(700), testing::Lt(800)))));
}

TEST_F(SpawnTest, TheRefillNeverCompletesALineOrASquare) {
  const std::pair<Drawing, Cell> cases[] = {
      {{"A A ."}, {0, 2}},       {{". A A"}, {0, 0}},       {{"A . A"}, {0, 1}},      {{"A", "A", "."}, {0, 0}},
      {{".", "A", "A"}, {2, 0}}, {{"A", ".", "A"}, {1, 0}}, {{"A A", "A ."}, {0, 1}}, {{"A A", ". A"}, {0, 0}},
      {{"A .", "A A"}, {1, 1}},  {{". A", "A A"}, {1, 0}}};
  for (const auto& [drawing, cell] : cases) {
    Load({.obj = drawing, .spawn = twoColors});
    EXPECT_THAT(Draws(cell), ElementsAre(Key("B"))) << testing::PrintToString(drawing);
  }
}

TEST_F(SpawnTest, APresetCandyComesFirstEvenIntoAMatch) {
  Load({.obj = {"A A ."}, .presets = {". . A"}, .spawn = twoColors});
  EXPECT_EQ(CandyManage::Instance->GetRandomCandy({}, 0, 2), "A");
  // The preset is used up by the first draw, so the rule against matches holds again and only B is
  // left.
  EXPECT_EQ(CandyManage::Instance->GetRandomCandy({}, 0, 2), "B");
}

TEST_F(SpawnTest, AFishLevelBringsClamsWhileItLacksFishAndNeverTwoEmptyOnesInARow) {
  Load({.obj = {"YU2 ."}, .goalType = 7, .goal = {"YU1", 2}});
  // One clam lies on the board and the goal asks for two, so the draws bring clams only.
  EXPECT_THAT(Draws({0, 1}), ElementsAre(Key("YU2"), Key("YU3"), Key("YU5"), Key("YU6")));
  bool lastWasEmpty = false;
  for (int draw = 0; draw < 100; ++draw) {
    const bool isEmpty = CandyManage::Instance->GetRandomCandy({}, 0, 1) >= "YU5";
    // The exchange stores the new answer and returns the previous one, so this fails only when
    // both are empty.
    ASSERT_FALSE(std::exchange(lastWasEmpty, isEmpty) && isEmpty);
  }

  // Nor across a new start of the level.
  for (int start = 0; start < 6; ++start) {
    // Draws until an empty clam comes, so that the first draw after the reload is the one that
    // must not be empty.
    while (CandyManage::Instance->GetRandomCandy({}, 0, 1) < "YU5") {
    }
    Load({.obj = {"YU2 ."}, .goalType = 7, .goal = {"YU1", 2}});
    ASSERT_LT(CandyManage::Instance->GetRandomCandy({}, 0, 1), "YU5") << start;
  }

  for (const char* const enough : {"YU2 . YU3", "YU5 . YU5 YU2"}) {
    Load({.obj = {enough}, .goalType = 7, .goal = {"YU1", 2}, .spawn = twoColors});
    EXPECT_THAT(Draws({0, 1}), ElementsAre(Key("A"), Key("B"))) << enough;
  }
}

TEST_F(SpawnTest, TheMagicBallPicksTheCommonestFreeColourAndTheFirstOfEquals) {
  Load({.obj = {"A D A", "D C D", "C A C"}, .top = {". . .", "A2 . .", ". . ."}});
  // A, C and D each appear three times, but the jelly covers one D, which leaves two free. A and C
  // tie, and C wins because it stands in the bottom left cell, where the rows and columns begin.
  EXPECT_EQ(CandyManage::GetRandomCandy2(), "C");
}

}  // namespace
}  // namespace mirvo
