// The running board: its queries, the course of a move, possible moves, hints and reshuffles.
#include "board/pieces/candy.h"
#include "board/rules/candy_change.h"
#include "board/rules/candy_manage.h"
#include "board/rules/remove_manage.h"
#include "framework/ui/ui_manager.h"
#include "level/game_scene.h"
#include "level/game_scene_prop.h"
#include "level/game_scene_setting.h"
#include "level/windows/re_play_window.h"
#include "profile/user_data.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Its one move takes (1, 2) down.
const Drawing kOneMove{"C D E",  //
                       "E F A",  //
                       "A A B"};
// No swap lines up three here, but each letter stands three times, so a reshuffle can still make a
// move.
const Drawing kNoMove{"A B C D",  //
                      "C D A B",  //
                      "A B C D"};

class BoardLoopTest : public BoardTest {
 protected:
  void ExpectLostOnceNoBoosterIsLeft(const Drawing& obj);

  // Searches the board afresh and returns each move as cells, in the order the search gives them:
  // first the cell that the candy goes to, then the one it comes from, then any others that
  // complete the match.
  static std::vector<std::vector<Cell>> Moves() {
    Controller().ChekRemoveCandy();
    std::vector<std::vector<Cell>> moves;
    for (const CandyGameManage::Move& move : Controller().canRemoveCandy) {
      moves.emplace_back();
      for (const Ref<Candy>& candy : move) moves.back().push_back(candy->GetCell());
    }
    return moves;
  }

  // Reads every cell without a check, so it suits only boards that have a candy in each one.
  static std::vector<Cell> Hinted() {
    std::vector<Cell> cells;
    for (const Cell cell : AllCells()) {
      if (Board().GetCandy(cell)->tipFX->IsActive()) cells.push_back(cell);
    }
    return cells;
  }

  /// Tries the swap in the grid alone.
  static bool SwapMatches(Cell a, Cell b) {
    const Ref<Candy> first = Board().GetCandy(a), second = Board().GetCandy(b);
    // A step over the edge has no candy to swap with.
    if (!second) return false;
    CandyManage::SwapCandyPosition(first, second);
    const bool matches = CandyManage::CheckCanRemvoe(first);
    // Swapped back before returning, so the board is the same for the next pair tried.
    CandyManage::SwapCandyPosition(first, second);
    return matches;
  }
};

// Drawings list the top row first while row 0 is the bottom one, so "B C #" is row 0 here.
TEST_F(BoardLoopTest, QueriesForgiveTheEdgeAndSkipWhatIsNotPlain) {
  Load({.obj = {"A- G S1", "B  C #"}, .top = {". . .", "A1 . ."}, .portals = {". B2 .", "A2 . ."}});
  GameManage& board = Board();
  for (const Cell outside : {Cell{-1, 0}, {0, -1}, {0, 3}, {2, 0}}) {
    // Writing outside the board must change nothing, which the drawing below confirms.
    board.SetCandy(outside.row, outside.col, board.GetCandy(0, 0));
    EXPECT_FALSE(board.GetCandy(outside));
  }
  EXPECT_THAT(Items(), ElementsAre("A- G S1", "B C #"));
  EXPECT_THAT(board.GetRound(0, 2, 1), ElementsAre(board.GetCandy(0, 1), board.GetCandy(1, 1), board.GetCandy(1, 2)));
  // Only the C at (0, 1) is plain and uncovered: the B lies under A1, and the others are special
  // pieces. The draw is repeated so that a wrong choice has many chances to show.
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(board.GetNoneCandy(), board.GetCandy(0, 1));
  // Looks up the portal's exit by its number: B2 is at (1, 1), and no portal has the number 3.
  EXPECT_EQ(board.GetChuanSongOut(2), (Cell{1, 1}));
  EXPECT_EQ(board.GetChuanSongOut(3), kNoCell);
}

TEST_F(BoardLoopTest, TheBusyTimeOnlyGrows) {
  Start({.obj = kOneMove});
  Board().SetDelayTime(0.3f);
  Board().SetDelayTime(0.1f);
  // The board comes free on frame 18, which is 0.3 s at 60 frames a second. If the later 0.1 had
  // replaced the longer time, it would be free by frame 6.
  RunFrames(17);
  EXPECT_FALSE(Board().CheckNone(false));
  RunFrames(1);
  EXPECT_TRUE(Board().CheckNone(false));
}

TEST_F(BoardLoopTest, AMoveEndsOnTheSecondSettledFrame) {
  Start({.obj = kOneMove, .presets = {"B F D"}});
  Swap({1, 2}, {0, 2});
  EXPECT_EQ(MovesLeft(), 19);
  const CandyChange& change = *CandyChange::Instance;
  RunUntil([&] { return !change.isSwitch; });
  // The swap puts A A A in the bottom row. Once they are gone, E F B and C D E fall by one row,
  // and the preset B F D fills the top.
  EXPECT_THAT(Items(), ElementsAre("B F D", "C D E", "E F B"));
  // The switch flag drops one frame before touch is allowed again, so code that waits for the flag
  // alone is a frame early.
  EXPECT_FALSE(change.isCanTouch());
  RunFrames(1);
  EXPECT_TRUE(change.isCanTouch());
}

TEST_F(BoardLoopTest, NoSwapIsTakenWhileTheLevelHoldsTheBoard) {
  Start({.obj = kOneMove});
  for (bool* const hold : {&GameSceneSetting::Instance->isShowSetting, &Controller().isGameStalemate}) {
    *hold = true;
    // Tried while the flag is up and settled after it is down, so a swap that was merely put off
    // would show in the drawing.
    Swap({1, 2}, {0, 2});
    *hold = false;
    Settle();
    EXPECT_EQ(Items(), kOneMove);
  }
}

TEST_F(BoardLoopTest, ALevelLeftInMidSwapDoesNotBlockTheNext) {
  Start({.obj = kOneMove});
  Swap({1, 2}, {0, 2});
  // Loads the level again while the first swap is still under way. If its state stayed behind, the
  // second swap would be refused and 20 moves would be left.
  Start({.obj = kOneMove});
  Swap({1, 2}, {0, 2});
  EXPECT_EQ(MovesLeft(), 19);
}

// Checks the pattern search against trying each swap out, in both directions: a move it misses
// fails, and so does one it makes up.
TEST_F(BoardLoopTest, ThePatternsFindExactlyTheSwapsThatMatch) {
  for (int round = 0; round < 10; ++round) {
    Load({.obj = Drawing(7, "@ @ @ @ @ @ @")});
    const auto moves = Moves();
    for (const Cell from : AllCells()) {
      for (const Cell step : {Cell{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
        // SwapMatches asks whether the candy from the first cell matches in its new place, so the
        // move must name the target first and that candy second.
        const auto isThisSwap = [&](const auto& move) { return move[0] == from + step && move[1] == from; };
        ASSERT_EQ(std::ranges::any_of(moves, isThisSwap), SwapMatches(from, from + step))
            << from.row << "," << from.col << " of " << testing::PrintToString(Items());
      }
    }
  }
}

TEST_F(BoardLoopTest, BombsComeFirstThenPairsAndNeitherObstaclesNorCoveredCandiesMove) {
  Load({.obj = {"A  A B A", "C- D+ S1 G"}});
  // G at (0, 3) pairs with the A above it, then C- and D+ pair in either order, and last the A at
  // (1, 3) steps left to join the other two. S1 is in no move.
  EXPECT_THAT(Moves(), ElementsAre(ElementsAre(Cell{1, 3}, Cell{0, 3}), ElementsAre(Cell{0, 1}, Cell{0, 0}),
                                   ElementsAre(Cell{0, 0}, Cell{0, 1}),
                                   ElementsAre(Cell{1, 2}, Cell{1, 3}, Cell{1, 1}, Cell{1, 0})));
  // The same step left would match here too, but the A that must move is covered.
  Load({.obj = {"A A B A"}, .top = {". . . A1"}});
  EXPECT_THAT(Moves(), IsEmpty());
}

TEST_F(BoardLoopTest, AHintComesAfterFiveQuietSeconds) {
  Start({.obj = kOneMove});
  // Starts the quiet time at zero, so that the time spent in starting the level doesn't count.
  Board().ResetTipTime();
  RunSeconds(4.9);
  EXPECT_THAT(Hinted(), IsEmpty());
  RunSeconds(0.3);
  // The two A of the bottom row and the one above that would come down to them.
  EXPECT_THAT(Hinted(), ElementsAre(Cell{0, 0}, Cell{0, 1}, Cell{1, 2}));
}

// No letter stands more than twice on either board, so neither has a match to offer. The result is
// true for the first only because S1 leaves it seven candies, so true doesn't promise a move.
TEST_F(BoardLoopTest, SevenCandiesAreNoStalemateButEightAre) {
  Load({.obj = {"A B C D", "C D A S1"}});
  EXPECT_TRUE(Controller().ChekRemoveCandy());
  Load({.obj = {"A B C D", "C D A B"}});
  EXPECT_FALSE(Controller().ChekRemoveCandy());
}

TEST_F(BoardLoopTest, AReshuffleLeavesAMoveAndNoMatch) {
  Start({.obj = kNoMove});
  // A reach of 3 from the corner takes in the whole board of three rows and four columns.
  const CandyList before = Board().GetRound(0, 0, 3);
  // Waits for the flag to rise before waiting for it to fall, or the second wait could end before
  // the reshuffle began.
  RunUntil([] { return Controller().isGameStalemate; });
  RunUntil([] { return !Controller().isGameStalemate; });

  // The very same candies must be there in another order: a reshuffle moves them and makes no new
  // ones.
  EXPECT_THAT(Board().GetRound(0, 0, 3), testing::UnorderedElementsAreArray(before));
  EXPECT_THAT(Moves(), testing::Not(IsEmpty()));
  for (const Cell cell : AllCells()) {
    const Ref<Candy> candy = Board().GetCandy(cell);
    EXPECT_FALSE(CandyGameManage::IsMatch3(candy));
    // The grid and the picture must agree, so each candy has to have reached the place of its new
    // cell.
    EXPECT_NEAR(Distance(candy->object->LocalPosition(), GameManage::GetPositionByRowCol(cell)), 0, 1e-4f);
  }
  EXPECT_EQ(MovesLeft(), 20);
}

TEST_F(BoardLoopTest, AHopelessReshuffleGivesTheBoardBack) {
  // A booster in hand keeps the level from being lost, so the test can watch what happens to the
  // board afterwards.
  UserData::Instance->AddUserPropByID(GameSceneProp::kHammer, 1);
  Start({.obj = {"A B C D", "E F A B"}});
  RunUntil([] { return Controller().isGameStalemate; });
  RunUntil([] { return !Controller().isGameStalemate; });
  // The flag must stay down after the failed attempt, or the board would go on reshuffling and
  // never take a touch.
  for (int second = 0; second < 5; ++second) {
    RunSeconds(1);
    EXPECT_FALSE(Controller().isGameStalemate);
  }
}

TEST_F(BoardLoopTest, TheReshufflesTestForAMatchIsTheMatchPasses) {
  // A jelly (A1) and a crate (B1) keep their candy out of matches; a web (B) does not.
  const struct {
    Drawing obj;
    Drawing top;
    bool matches;
  } kCases[] = {
      {{"A A A", "B C D"}, {". . .", ". . ."}, true},
      {{"A A A", "B C D"}, {". B .", ". . ."}, true},
      {{"A A A", "B C D"}, {". A1 .", ". . ."}, false},
      {{"A A A", "B C D"}, {"B1 . .", ". . ."}, false},
      {{"A B C", "A D E", "A F B"}, {"A1 . .", ". . .", ". . ."}, false},
      {{"A B C", "A D E", "A F B"}, {". . .", "B . .", ". . ."}, true},
      {{"A A C", "A A D"}, {". . .", ". . ."}, true},
      {{"A A C", "A A D"}, {". . .", "B . ."}, true},
      {{"A A C", "A A D"}, {". . .", "A1 . ."}, false},
      {{"A A C", "A A D"}, {"B1 . .", ". . ."}, false},
      {{"A B A", "B A B"}, {". . .", ". . ."}, false},
  };
  // Besides lines of three, a square of four alike is a match: "A A C" over "A A D" is one until a
  // jelly or a crate covers any of its A.
  for (const auto& [obj, top, matches] : kCases) {
    Load({.obj = obj, .top = top});
    const auto sees = [](Candy& candy) { return CandyGameManage::IsMatch3(&candy); };
    // Asked before the match pass runs, since the pass changes the board that both are judged on.
    EXPECT_EQ(Board().AnyCandy(sees), matches) << testing::PrintToString(obj) << testing::PrintToString(top);
    const int step = Board().removeIndex;
    RemoveManage::Instance->CheckRemove();
    // The step number rises only when the pass removes something, so it is compared with its value
    // from before.
    EXPECT_EQ(Board().removeIndex > step, matches) << testing::PrintToString(obj) << testing::PrintToString(top);
  }
}

TEST_F(BoardLoopTest, ABoardWhoseReshufflesCanMakeMatchesButNoMoveIsLost) {
  // The webbed row holds up the refill, and the candies below it stand apart. Only the top row can swap, and it can't
  // make a match that it doesn't have already. A reshuffle easily finds it one, which the match pass plays, and the
  // refill leaves the board as dead as before.
  for (int id = GameSceneProp::kHammer; id <= GameSceneProp::kGlove; ++id) UserData::Instance->DelUseAllPropByID(id);
  // The lower two rows hold three A and two B, so whatever the top row is dealt, there are three A
  // to bring together in it.
  Start({.obj = {"#  @  @  @  #",  //
                 "#  C  D  C  #",  //
                 "#  #  #  #  #",  //
                 "A  #  B  #  A",  //
                 "#  B  #  A  #"},
         .top = {".  .  .  .  .",  //
                 ".  B  B  B  .",  //
                 ".  .  .  .  .",  //
                 ".  .  .  .  .",  //
                 ".  .  .  .  ."},
         .spawn = {{"A", 100}, {"B", 100}}});
  RunUntil([] { return UIManager::IsOnTop<RePlayWindow>(); }, 60);
  // Reshuffles and the matches they make cost the player no move.
  EXPECT_EQ(MovesLeft(), 20);
  EXPECT_GT(GameScene::Instance->toScore, 0) << "the board was given up without playing the matches it was dealt";
}

/// Holds a glove until the board has been dead for a while, then none: the level is lost only then.
void BoardLoopTest::ExpectLostOnceNoBoosterIsLeft(const Drawing& obj) {
  // Clears every booster first, so that the single glove is all that keeps the level going.
  for (int id = GameSceneProp::kHammer; id <= GameSceneProp::kGlove; ++id) UserData::Instance->DelUseAllPropByID(id);
  UserData::Instance->AddUserPropByID(GameSceneProp::kGlove, 1);
  Start({.obj = obj});
  RunSeconds(15);
  EXPECT_FALSE(UIManager::IsOnTop<RePlayWindow>());

  // The loss must follow from the empty stock alone, without a move by the player.
  UserData::Instance->DelUseAllPropByID(GameSceneProp::kGlove);
  RunUntil([] { return UIManager::IsOnTop<RePlayWindow>(); }, 30);
  EXPECT_EQ(MovesLeft(), 20);
}

TEST_F(BoardLoopTest, ABoardThatNoWayOfLyingGivesAMoveIsLostOnceNoBoosterCanOpenIt) {
  // A and B stand twice and the rest once, so no order of them gives three alike.
  ExpectLostOnceNoBoosterIsLeft({"A B C D", "E F A B"});
}

TEST_F(BoardLoopTest, ABoardWithTooFewCandiesToShuffleIsLostOnceNoBoosterCanOpenIt) {
  // Three candies are fewer than the eight that count as a stalemate, so the loss must come about
  // without one.
  ExpectLostOnceNoBoosterIsLeft({"A B C", "Z4 Z4 Z4"});
}

}  // namespace
}  // namespace mirvo
