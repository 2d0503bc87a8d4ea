/*
 * Checks which cells each special clears, alone or as a swapped pair, and when each of them goes.
 * A sketch is turned into a level, all items are pinned so that the cleared shape stays readable,
 * and a hit or a drag sets off the effect. The fixture then watches until the board is at rest,
 * notes the time at which each first item disappears, and compares the result with the same
 * sketch. Begin must come before the other steps, as it records the items that they look at.
 */
#include "board/specials/skill_manage.h"

#include <algorithm>

#include "board/pieces/candy.h"
#include "engine/core/time.h"
#include "level/game_scene.h"
#include "level/game_scene_fx.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

using testing::AnyOf;
using testing::Each;

/// A sketch is both a board and what must become of it, one character a cell, top row first:
///
///   .  a candy that stays     x  one that goes     F, f  the same in orange, which no other plain candy is
///   - | + *  orange specials     G  colour bomb     Y  cookie     J  honey jar     which all go
///   H  waffle     Q  magic ball     which stay
using Sketch = Drawing;

// Marks outside this list must be gone at the end, which includes the specials themselves.
constexpr std::string_view kStaying = ".FHQ";

std::string WordOf(char mark, int row, int col) {
  switch (mark) {
    // Pairs in a stagger: no match, but always a move.
    case '.':
    // Gives pairs of columns one of five letters, shifted by one with each row: the top row reads
    // A A B B C C, the next B B C C D D. Row 1, column 4 gives (2 + 1) % 5 = 3, a D.
    case 'x': return {static_cast<char>('A' + (col / 2 + row) % 5)};
    case 'F':
    case 'f': return "F";
    case 'Y': return "Y1";
    case 'J': return "MFG1";
    case 'Q': return "MQ";
    case 'G':
    case 'H': return {mark};
    // The other marks are the special signs themselves, so '-' becomes "F-".
    default: return {'F', mark};
  }
}

/// Refills with waffles, which set off no cascade.
TestLevel LevelOf(const Sketch& sketch) {
  TestLevel level{.spawn = {{"H", 100}}};
  for (int row = 0; const std::string& marks : sketch) {
    std::string& words = level.obj.emplace_back();
    for (int col = 0; const char mark : marks) words += WordOf(mark, row, col++) + " ";
    ++row;
  }
  return level;
}

struct Moment {
  Cell cell;
  double seconds;
};

class SpecialsTest : public BoardTest {
 protected:
  /// Starts the level with all items pinned to their cells.
  void Begin(const TestLevel& level) {
    Start(level);
    items_ = {DataManage::GribHeight(), DataManage::GribWidth()};
    for (const Cell cell : AllCells()) {
      const Ref<Candy> candy = Board().GetCandy(cell);
      // Every cell must hold an item here, so a sketch has no holes. Items that could fall would
      // move into cleared cells and blur the shape.
      candy->isCanDrop = false;
      items_[cell] = {candy, candy->Serial(), std::nullopt};
    }
  }

  /// Only what can fall can be swapped.
  void Drag(Cell from, Cell to) {
    // The pins come off for the swap alone. Afterwards the two cells hold each other's item, so
    // both are pinned again.
    for (const Cell cell : {from, to}) Board().GetCandy(cell)->isCanDrop = true;
    Swap(from, to);
    for (const Cell cell : {from, to}) Board().GetCandy(cell)->isCanDrop = false;
  }

  static void Hit(Cell cell) { Board().GetCandy(cell)->TakeNow(Board().GetCandy(cell)->candyType); }

  /// Runs until nothing more happens, and notes when each of the first items goes.
  void Watch() {
    // Times count from this call, so a hit or a drag must come directly before it.
    const double start = Time::Now();
    RunUntil([&] {
      for (const Cell cell : AllCells()) {
        Watched& item = items_[cell];
        // A changed serial means that the object no longer stands for the item noted at the start.
        // The pointer alone would not show this.
        const bool gone = item.candy->Serial() != item.serial || item.candy->state == CandyState::RemoveEnd;
        if (gone && !item.goneAt) item.goneAt = Time::Now() - start;
      }
      return Board().CheckNone(false);
    });
  }

  void ExpectOutcome(const Sketch& sketch) const {
    Sketch expected = sketch;
    Sketch actual = sketch;
    for (const Cell cell : AllCells()) {
      char& mark = expected.rbegin()[cell.row].begin()[cell.col];
      // Both drawings are reduced to 'x' and '.', so a failure prints two maps that can be laid
      // side by side.
      mark = kStaying.find(mark) == std::string_view::npos ? 'x' : '.';
      actual.rbegin()[cell.row].begin()[cell.col] = items_[cell].goneAt ? 'x' : '.';
    }
    EXPECT_EQ(Join(actual, "\n"), Join(expected, "\n"));
  }

  void ExpectMoments(const std::vector<Moment>& moments, double offset = 0) const {
    for (const auto& [cell, seconds] : moments) {
      // An item that never went counts as -1, which is far outside the tolerance of two frames.
      EXPECT_NEAR(items_[cell].goneAt.value_or(-1) - offset, seconds, 2 * kFrame) << cell.row << "," << cell.col;
    }
  }

 private:
  struct Watched {
    Ref<Candy> candy;
    int serial = 0;
    std::optional<double> goneAt;
  };

  Grid<Watched> items_;
};

// A line travels one cell in 0.05 s. In the chain, the row stripes reach the column stripes five
// cells away after 0.25 s, and these take {1, 5} at 0.3. They reach the wrapped candy three rows
// up at 0.4, and its blast takes {3, 4} 0.2 s later, at 0.6.
TEST_F(SpecialsTest, ASpecialThatIsHitTakesItsCells) {
  const struct {
    const char* name;
    Cell hit;
    Sketch sketch;
    // May stay empty, as for the square, when only the cleared shape matters.
    std::vector<Moment> moments{};
  } cases[] = {
      // clang-format off
      {"row", {1, 2},
       {".......",
        "xx-xxxx",
        "......."}, {{{1, 1}, 0.05}, {{1, 0}, 0.1}, {{1, 6}, 0.2}}},
      {"column", {0, 0},
       {"x....",
        "x....",
        "x....",
        "|...."}, {{{1, 0}, 0.05}, {{3, 0}, 0.15}}},
      {"a cookie stops a line, and a waffle is passed over", {1, 3},
       {".......",
        ".Yx-Hxx",
        "......."}, {{{1, 5}, 0.1}}},
      {"wrapped", {2, 2},
       {".....",
        ".xxx.",
        ".x+x.",
        ".xxx.",
        "....."}, {{{1, 1}, 0.2}}},
      {"square in a corner", {0, 4},
       {".....",
        ".....",
        "...xx",
        "...x*"}},
      {"a chain", {0, 0},
       {"....xxx",
        "....x+x",
        "....xxx",
        ".....x.",
        "-xxxx|x"}, {{{1, 5}, 0.3}, {{3, 4}, 0.6}}},
      {"a colour bomb in a line clears the line's colour", {0, 0},
       {"f....",
        "...f.",
        ".....",
        "-xxGx"}},
      {"jar", {1, 2},
       {"..x...",
        "..x...",
        "xxJxY.",
        "..x..."}, {{{1, 0}, 0.1}, {{3, 2}, 0.1}}},
      // clang-format on
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Begin(LevelOf(each.sketch));
    Hit(each.hit);
    Watch();
    ExpectOutcome(each.sketch);
    ExpectMoments(each.moments);
    Settle();
  }
}

// A pair works from the cell where the drag ends. Two striped items send their beams from 0.62 s
// on, 0.05 s a cell, so {3, 2}, two cells up, goes at 0.72. Two bombs clear rings 0.1 s apart,
// counted from the nearer of both: {1, 4} is two cells away and goes at 1.32, {0, 8} is six away
// and goes at 1.72. Two wrapped items clear their four corners 0.15 s apart.
TEST_F(SpecialsTest, ASwappedPairTakesItsCells) {
  // From the lifting of the finger until the swapped items are dealt with.
  constexpr double kSwapTime = 0.2;
  const struct {
    const char* name;
    Cell from, to;
    Sketch sketch;
    std::vector<Moment> moments{};
  } cases[] = {
      // clang-format off
      {"two striped", {1, 1}, {1, 2},
       {"..x..",
        "..x..",
        "x--xx",
        "..x.."}, {{{1, 3}, 0.67}, {{3, 2}, 0.72}}},
      {"striped and wrapped: the ring, the rows, the columns", {3, 2}, {3, 3},
       {"..xxx..",
        "..xxx..",
        "xxxxxxx",
        "xx|+xxx",
        "xxxxxxx",
        "..xxx..",
        "..xxx.."}, {{{4, 4}, 0}, {{4, 6}, 1.02}, {{0, 2}, 1.27}}},
      {"row stripes and square on the top row", {2, 2}, {3, 2},
       {"xx*xx",
        "xx-xx",
        ".....",
        "....."}, {{{2, 0}, 0.72}}},
      {"column stripes and square", {1, 3}, {1, 2},
       {".xxx.",
        ".xxx.",
        ".x|*.",
        ".xxx."}, {{{1, 1}, 0.62}, {{3, 1}, 0.72}}},
      {"square and wrapped", {3, 2}, {3, 3},
       {".......",
        ".xxxxx.",
        ".xxxxx.",
        ".x*+xx.",
        ".xxxxx.",
        ".xxxxx.",
        "......."}, {{{2, 2}, 0.82}}},
      {"two wrapped, a corner at a time", {4, 3}, {3, 3},
       {".......",
        ".xxxxx.",
        ".xx+xx.",
        ".xx+xx.",
        ".xxxxx.",
        ".xxxxx.",
        "......."}, {{{5, 1}, 0.82}, {{1, 5}, 0.97}, {{5, 5}, 1.12}, {{1, 1}, 1.27}}},
      {"two squares at the edge", {0, 2}, {0, 1},
       {"......",
        "xxxx..",
        "xxxx..",
        "x**x.."}, {{{2, 3}, 0.62}}},
      {"two colour bombs, in rings around both", {1, 2}, {1, 1},
       {"xxxxxxxxx",
        "xxxxxHxxx",
        "xGGxxxxxx",
        "xxxxxxxxx"}, {{{0, 0}, 1.22}, {{2, 3}, 1.22}, {{1, 4}, 1.32}, {{0, 8}, 1.72}}},
      // Three rows and two in the fullest make 0.64 s; the top left target is two cells from the bomb.
      {"colour bomb and candy", {1, 1}, {1, 0},
       {"f...f",
        "..f..",
        "fG...",
        "....."}, {{{3, 0}, 0.64 + 2 * 0.76 / 18 + 0.3}}},
      {"wrapped and colour bomb", {0, 0}, {0, 1},
       {"...xxx.",
        "...xfx.",
        "...xxx.",
        ".......",
        "xxx....",
        "+Gx...."}},
      // clang-format on
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Begin(LevelOf(each.sketch));
    Drag(each.from, each.to);
    Watch();
    ExpectOutcome(each.sketch);
    // The times in the table start when the swap is done, while Watch starts earlier, at the end
    // of the drag.
    ExpectMoments(each.moments, kSwapTime);
    Settle();
    // However much a pair clears, and whatever it sets off, it costs a single move.
    EXPECT_EQ(MovesLeft(), TestLevel{}.moves - 1);
  }
}

TEST_F(SpecialsTest, AColourBombHandsOutItsPartnersStripes) {
  Begin(LevelOf({"f...f", ".....", "..+..", ".....", "G-..."}));
  Drag({0, 0}, {0, 1});
  // Stops as soon as the plain candy in the far corner has changed, before the new stripes fire.
  RunUntil([] { return At({4, 4}) != "F"; });
  EXPECT_THAT((Drawing{At({4, 0}), At({4, 4})}), Each(AnyOf("F-", "F|")));
  RunSeconds(0.3);
  // The wrapped candy has the same colour but is already special, so it must not be turned into a
  // striped one.
  EXPECT_EQ(At({2, 2}), "F+");
  Settle();
  // The bomb, its striped partner, the two candies that got stripes, and the wrapped one.
  EXPECT_EQ(Controller().removeSkillNum, 5);
}

TEST_F(SpecialsTest, BeamsGoThroughAWebButNotThroughJelly) {
  TestLevel level = LevelOf({"F.F..", ".....", "Gf..."});
  level.top = {"B . A1 . .", ". . . . .", ". . . . ."};
  Begin(level);
  Drag({0, 0}, {0, 1});
  Watch();
  // The webbed candy loses only its web and stays. The one under jelly keeps both itself and its
  // cover.
  ExpectOutcome({"F.F..", ".....", "Gf..."});
  EXPECT_EQ(Covers()[0], ". . A1 . .");
}

TEST_F(SpecialsTest, ACoveredCookieDoesNotStopALine) {
  TestLevel level = LevelOf({".....", ".....", "-xYxx"});
  // The web takes the hit for the cookie, so the cookie stays and the line runs on to the edge,
  // unlike in the case above with a bare cookie.
  level.top = {". . . . .", ". . . . .", ". . B . ."};
  Begin(level);
  Hit({0, 0});
  Watch();
  ExpectOutcome({".....", ".....", "-x.xx"});
}

TEST_F(SpecialsTest, TheSecondBlastComesWhereTheSpecialLands) {
  Begin(LevelOf({".....", "..+..", ".....", ".....", "....."}));
  // Only the wrapped candy may fall. Its first blast clears rows 2 to 4 around it, it drops into
  // row 2, and the second blast adds row 1. If it blasted again in its old place, row 1 would
  // stay.
  Board().GetCandy(3, 2)->isCanDrop = true;
  Hit({3, 2});
  Watch();
  ExpectOutcome({".xxx.", ".xxx.", ".xxx.", ".xxx.", "....."});
}

TEST_F(SpecialsTest, InAWonLevelSpecialsBlastOnceAndBombsAimAtNothing) {
  const Sketch sketch{"xx..F.xx", "+x....x*", "xx.G..xx"};
  Begin(LevelOf(sketch));
  GameScene::Instance->isWin = true;
  Hit({1, 0});
  Hit({1, 7});
  // The hit passes on the colour of the orange candy, which a bomb would normally clear. That
  // candy has to stay, and the bomb goes alone.
  Board().GetCandy(0, 3)->TakeNow(Board().GetCandy(2, 4)->candyType);
  Watch();
  ExpectOutcome(sketch);
  // The two blasting specials are gone at 0.2 s, with the cells of a single blast and no second
  // one.
  ExpectMoments({{{1, 0}, 0.2}, {{1, 7}, 0.2}, {{0, 3}, 0.1}});
}

TEST_F(SpecialsTest, HoneySpreadsFromAJarAndFromASpecialOnHoney) {
  Begin(LevelOf({".....", "H.JH.", "....."}));
  Hit({1, 2});
  Watch();
  EXPECT_EQ(UnderLayer(), (Drawing{". . D . .", "D D D . D", ". . D . ."}));

  TestLevel level = LevelOf({".....", ".....", "+...."});
  level.down = {". . . . .", ". . . . .", "D . . . ."};
  Begin(level);
  Hit({0, 0});
  Watch();
  // Honey under the wrapped candy spreads to the cells of its blast, which the corner cuts down to
  // two by two.
  EXPECT_EQ(UnderLayer(), (Drawing{". . . . .", "D D . . .", "D D . . ."}));
}

TEST_F(SpecialsTest, TheMagicBallClearsTheCommonestColourOnItsThirdHit) {
  const Sketch sketch{"f.f.f", ".f.f.", "f.Q.f"};
  Begin(LevelOf(sketch));
  for (int hit = 0; hit < 3; ++hit) {
    // The hits go to the ball, which counts them and stays on the board. Watch keeps the times
    // already noted, so the outcome covers all three rounds.
    Hit({0, 2});
    Watch();
    RunFrames(2);
  }
  ExpectOutcome(sketch);
  // The flag must be cleared when the ball is done, or the scene would still count as busy with
  // it.
  EXPECT_FALSE(GameSceneFX::Instance->isUsingMQ);
}

TEST_F(SpecialsTest, NothingOfAnEffectOutlivesItsLevel) {
  for (const char* row : {"-+Jx.", "++Jx.", "GGJx.", "G-Jf."}) {
    // Leaves at three stages of each pair, twelve runs in all, so that effects are cut off early,
    // midway and late.
    for (const double seconds : {0.3, 0.9, 1.4}) {
      SCOPED_TRACE(fmt::format("{} left after {} s", row, seconds));
      Begin(LevelOf({"..f..", ".....", row}));
      Drag({0, 0}, {0, 1});
      RunSeconds(seconds);
      Controller().isInitGame = false;
      Board().ExitGame();
      // Gives delayed steps of the effect time to come. They must neither spread honey from the
      // jar nor log an error once the board is gone.
      RunSeconds(2);
      EXPECT_THAT(UnderLayer(), Each(". . . . ."));
      EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace mirvo
