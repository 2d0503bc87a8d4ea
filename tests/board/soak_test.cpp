// Random boards with every kind of piece, played with random swaps.
#include <set>

#include "board/pieces/candy_obj.h"
#include "bot/bot.h"
#include "engine/core/strings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "framework/resources/pool_object.h"
#include "level/game_scene.h"
#include "profile/user_data.h"
#include "support/board_test.h"

namespace mirvo {
namespace {

// Both the moves that the level grants and the limit of turns in Play. A turn swaps at most once,
// so the moves cannot run out before the loop ends.
constexpr int kMoves = 20;

// Builds a level from a seed alone. The order of the random calls is part of the result: one call
// added or moved changes the boards of existing seeds.
class RandomLevel {
 public:
  explicit RandomLevel(std::uint64_t seed) : random_(seed) {
    for (const Cell cell : obj_.Cells()) Fill(cell);
    // The margin keeps the top left quarter off the bottom row and the last column, so that the
    // quarters below and to the right of it still fit on the board.
    if (Chance(50)) AddStrawberryBox(AnyCell(1));
    if (Chance(50)) AddPortal(AnyCell(0), AnyCell(0));
  }

  TestLevel Level() {
    const LevelObject goals[] = {{"D", 999},  {"I1", 999}, {"J", 999},   {"H", 999},
                                 {"S1", 999}, {"CM", 999}, {"YU1", 999}, {"MB", 999}};
    TestLevel level{Draw(obj_), Draw(floor_), Draw(top_), Draw(down_), Draw(collect_), Draw(portals_)};
    level.moves = kMoves;
    level.goalType = random_.Int(1, 9);
    // Goal types start at 1 and the table at 0. The upper bound of Int is exclusive, so types 1 to
    // 8 match the eight entries.
    level.goal = goals[level.goalType - 1];
    level.collectLine = level.goalType == 4 ? 1 : 0;
    level.spawn.resize(static_cast<std::size_t>(random_.Int(4, 7)));
    return level;
  }

 private:
  using Layer = Grid<std::string>;

  bool Chance(int percent) { return random_.Int(0, 100) < percent; }
  Cell AnyCell(int margin) { return {random_.Int(margin, rows_), random_.Int(0, cols_ - margin)}; }

  std::string OneOf(std::string_view choices) {
    const std::vector<std::string_view> words = Words(choices);
    return std::string(random_.Pick(words));
  }

  // Later choices overwrite earlier ones, so a cell may become striped, then a bomb, then an
  // obstacle. The early return leaves holes, gaps and empty cells without a spawner, cover or ice.
  void Fill(Cell cell) {
    if (Chance(4)) {
      obj_[cell] = OneOf("# _ .");
      return;
    }
    floor_[cell] = "!";
    if (Chance(12)) obj_[cell] = OneOf("A B C D") + OneOf("- | + *");
    if (Chance(3)) obj_[cell] = "G";
    if (Chance(14)) obj_[cell] = OneOf("S1 S4 Z1 Z4 Y1 Y2 J H YU1 YU3 YU4 YU6 MFG1 MFG2 MB MQ SJ3 SJ5 SJ9 SJ10");
    if (Chance(6)) top_[cell] = OneOf("A1 A4 B1 B3 B5 B");
    // This piece always gets jelly, in place of whatever cover was chosen before.
    if (obj_[cell] == "J") top_[cell] = OneOf("A1 A2");
    if (Chance(25)) down_[cell] = OneOf("ICE1 ICE1 ICE4 D");
    if (down_[cell] == "ICE1" && Chance(30)) collect_[cell] = "I1";
  }

  void AddStrawberryBox(Cell topLeft) {
    int quarter = 0;
    for (const Cell offset : {Cell{0, 0}, Cell{0, 1}, Cell{-1, 0}, Cell{-1, 1}}) {
      obj_[topLeft + offset] = "CM:" + std::to_string(++quarter);
      // The box replaces finished cells, so a cover left over from Fill has to go.
      top_[topLeft + offset] = ".";
    }
  }

  /// Items must go down through a portal, or they would fall for ever.
  void AddPortal(Cell entrance, Cell exit) {
    // Also refuses a portal from a cell to itself. Only cells that are still random qualify, which
    // keeps portals away from drawn pieces and the strawberry box.
    if (exit.row >= entrance.row || obj_[entrance] != "@" || obj_[exit] != "@") return;
    portals_[entrance] = "B1";
    portals_[exit] = "A1";
    floor_[exit] = "W";
  }

  Drawing Draw(const Layer& layer) const {
    Drawing rows(static_cast<std::size_t>(rows_));
    // Appending words works because the cells of a row come from left to right; the reversed index
    // puts row 0 last.
    for (const Cell cell : layer.Cells()) rows.rbegin()[cell.row] += layer[cell] + " ";
    return rows;
  }

  // Members are initialised in this order, and each needs those before it: the generator gives the
  // size, the size makes the layers, and the last four layers copy the empty floor.
  Random random_;
  int rows_ = random_.Int(6, 10), cols_ = random_.Int(6, 10);
  Layer obj_{rows_, cols_, "@"}, floor_{rows_, cols_, "."};
  Layer top_ = floor_, down_ = floor_, collect_ = floor_, portals_ = floor_;
};

// One fixture serves both kinds of test. Play takes its seed as an argument, because GetParam may
// be called only in the parameterised test.
class SoakTest : public BoardTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Answers the board after every move.
  std::vector<Drawing> Play(std::uint64_t seed) {
    // An advertisement would stop the clock in the middle of a won level's last cascade.
    UserData::Instance->SetNoADS();
    // The shared generator, the level and the choice of swaps all start from the same seed, so
    // nothing played earlier can influence a run.
    Random::Seed(seed);
    Start(RandomLevel(seed).Level());
    Random swaps(seed);
    std::vector<Drawing> boards;
    for (int move = 0; move < kMoves && !HasFailure(); ++move) {
      Settle();
      const std::vector<BoardSwap> possible = Bot::PossibleSwaps();
      if (GameScene::Instance->GetGameWinByChange()) break;
      if (possible.empty()) {
        RunSeconds(1.5);  // For a reshuffle to begin.
        continue;
      }
      const BoardSwap& swap = swaps.Pick(possible);
      const int movesBefore = MovesLeft();
      Swap(swap.from, swap.to);
      // Checks the bot against the board: each swap that it lists must be accepted and cost one
      // move.
      EXPECT_EQ(MovesLeft(), movesBefore - 1) << "The board refused a swap that the bot saw";
      Settle();
      RunSeconds(0.8);  // For the last bounce.
      Settle();
      ExpectSoundBoard();
      boards.push_back(Items());
    }
    return boards;
  }

  // Cells and items must match one to one: no item in two cells, each at the place of its cell and
  // visible, and none left over.
  void ExpectSoundBoard() {
    std::set<const Candy*> seen;
    for (const Cell cell : AllCells()) {
      const Ref<Candy> item = Board().GetCandy(cell);
      if (!item) continue;
      SCOPED_TRACE(fmt::format("{} at {} {} of\n{}", At(cell), cell.row, cell.col, Join(Items(), "\n")));
      EXPECT_TRUE(seen.insert(item.Get()).second) << "It is in two cells";
      EXPECT_EQ(item->GetCell(), cell);
      EXPECT_LT(Distance(item->object->LocalPosition(), GameManage::GetPositionByRowCol(cell)), 0.01f);
      EXPECT_TRUE(IsVisible(*item));
    }
    // Catches an item that lost its cell but still hangs under the parent, which the walk over the
    // cells cannot find.
    EXPECT_EQ(std::ssize(seen), Board().CandyObjParent->ChildCount()) << "An item is on the board but in no cell";
  }

  static bool IsVisible(const Candy& item) {
    const auto shows = [](Ref<SpriteRenderer> picture) {
      // Opacity and the horizontal scale must both be nearly full, so a picture that stays faded
      // or shrunk after an effect counts as missing.
      return picture->IsLive() && picture->sprite && picture->color.a > 0.9f &&
             Length(picture->object->LocalToWorld().x) > 0.9f;
    };
    // Only the first quarter of a strawberry box is expected to have a picture of its own.
    const bool drawnByAnother = item.objKey == GameObjKey::CM && item.iIndex > 1;
    // An animated piece, or a clam that is still opening.
    const bool animated = bool(item.fxParent->GetInChildren<Skeleton>());
    return drawnByAnother || animated || shows(item.candySprite) || shows(item.candySkillSprite);
  }
};

TEST_P(SoakTest, BoardsSettleSoundly) {
  constexpr int kBoardsEach = 6;
  for (int board = 0; board < kBoardsEach && !HasFailure(); ++board) {
    // Gives each parameter its own block of seeds: 0 plays 0 to 5, 2 plays 12 to 17, and 15 ends
    // at 95.
    const int seed = GetParam() * kBoardsEach + board;
    SCOPED_TRACE(fmt::format("Seed {}", seed));
    Play(static_cast<std::uint64_t>(seed));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Range(0, 16));

TEST_F(SoakTest, ASeedReplaysWhateverWasPlayedBefore) {
  const std::vector<Drawing> first = Play(5);
  // Two empty runs would also be equal, so the first must have produced boards.
  ASSERT_FALSE(first.empty());
  Play(6);
  EXPECT_EQ(Play(5), first);
}

}  // namespace
}  // namespace mirvo
