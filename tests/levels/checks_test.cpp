/*
 * Checks the functions that judge levels before they ship: the content of one board, its tuning,
 * the chain of levels, the list of champion stages, and the star scores worked out from played
 * games. Drawn builds a level from text, and a test then breaks one thing and looks for a piece of
 * the expected message. The lists of faults are mostly searched and not compared whole, since one
 * broken board may rightly have several.
 */
#include "levels/checks.h"

#include "gmock/gmock.h"
#include "levels/composer.h"
#include "levels/plan.h"
#include "levels/tuner.h"

namespace mirvo {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

/// A level of a goal, on a board drawn as text: a piece key a cell ("." a random candy, "_" a hole), with the cover
/// and the under-layer given apart.
LevelData Drawn(Goal goal, LevelObject target, const std::vector<std::string>& obj,
                const std::vector<std::string>& top = {}, const std::vector<std::string>& down = {}) {
  LevelData level;
  level.iLevelType = static_cast<int>(goal);
  level.target = std::move(target);
  // Twenty moves and rising star scores pass TuningFaults, so a tuning test sees only the faults
  // it puts in.
  level.iMove = 20;
  level.levelMasteryScore1 = 1000, level.levelMasteryScore2 = 2000, level.levelMasteryScore3 = 3000;
  level.gemSpawnChance = {{"A", 100}, {"B", 100}, {"C", 100}};
  const int rows = static_cast<int>(obj.size());
  const auto words = [](const std::string& line) {
    std::vector<std::string> list;
    std::istringstream in(line);
    for (std::string word; in >> word;) list.push_back(word);
    return list;
  };
  // The first line sets the width. Each other line, also in the cover and the under-layer, needs
  // at least as many words, because they are indexed without a check.
  const int cols = static_cast<int>(words(obj[0]).size());
  for (Grid<std::string>* grid :
       {&level.floor, &level.top, &level.obj, &level.down, &level.chuansong, &level.collect}) {
    *grid = Grid<std::string>(rows, cols, "N");
  }
  for (int line = 0; line < rows; ++line) {
    const std::vector<std::string> cells = words(obj[static_cast<std::size_t>(line)]);
    for (int col = 0; col < cols; ++col) {
      // Lines are drawn from the top, rows count from the bottom: of three lines, the first
      // becomes row 2.
      const Cell cell{rows - 1 - line, col};
      const std::string& word = cells[static_cast<std::size_t>(col)];
      level.floor[cell] = word == "_" ? "E#0#0" : word == "-" ? "N#0#0" : "X#0#0";
      // A key without a number gets "@" in its place, so "J" becomes "J#@#0", while "CM#1" keeps
      // its number and becomes "CM#1#0". Cells without a piece of their own become "@#@#0".
      level.obj[cell] = word == "." || word == "_" || word == "-"
                            ? "@#@#0"
                            : word + (word.find('#') == std::string::npos ? "#@#0" : "#0");
      if (!top.empty()) level.top[cell] = words(top[static_cast<std::size_t>(line)])[static_cast<std::size_t>(col)];
      if (!down.empty()) level.down[cell] = words(down[static_cast<std::size_t>(line)])[static_cast<std::size_t>(col)];
    }
  }
  return level;
}

TEST(ContentFaultsTest, FindWhatAPlayerWouldCallAFault) {
  // Each board is paired with a part of the message it must cause. Messages count from one and
  // from the top: "row 3 column 2" is the middle cell of the last line, right below the toaster.
  const struct {
    const char* name{};
    LevelData level;
    const char* fault{};
  } cases[] = {
      {"a cover on a strawberry box",
       Drawn(Goal::Strawberries, {"CM", 8}, {"CM#1 CM#2 .", "CM#3 CM#4 .", ". . ."}, {"B1 N N", "N N N", "N N N"}),
       "a cover lies on a strawberry box"},
      {"half a box", Drawn(Goal::Strawberries, {"CM", 8}, {"CM#1 CM#2 .", ". . .", ". . ."}), "is not whole"},
      {"more berries than boxes hold", Drawn(Goal::Strawberries, {"CM", 9}, {"CM#1 CM#2 .", "CM#3 CM#4 .", ". . ."}),
       "more berries"},
      {"a cherry without jelly", Drawn(Goal::Cherries, {}, {". . .", ". J .", ". . ."}), "not under jelly"},
      {"a cell under a toaster that nothing reaches", Drawn(Goal::Toast, {"MB", 6}, {"- . -", "- MB -", "- . -"}),
       "nothing can ever refill row 3 column 2"},
      {"honey beside ice", Drawn(Goal::Honey, {}, {". . .", ". . ."}, {}, {"D N N", "N N ICE1"}), "ice would hide"},
      {"a toaster on a honey level", Drawn(Goal::Honey, {}, {". MB .", ". . ."}, {}, {"N N N", "D N N"}),
       "keeps honey off"},
      {"fewer bears than asked for", Drawn(Goal::Bears, {"S1", 3}, {"S1 . S2", ". . ."}), "another number of bears"},
      {"a goal of the wrong piece", Drawn(Goal::Fish, {"YU2", 3}, {". . .", ". . ."}), "its pieces are \"YU1\""},
      {"no penguin", Drawn(Goal::Penguins, {}, {". . .", ". . ."}), "there is no penguin"},
  };
  for (const auto& [name, level, fault] : cases) {
    EXPECT_THAT(ContentFaults(level), Contains(HasSubstr(fault))) << name;
  }

  LevelData penguin = Drawn(Goal::Penguins, {}, {". . .", ". . .", ". . ."}, {}, {"ICE1 ICE1 N", "ICE1 N N", "N N N"});
  // The penguin is set at the top left cell and covers two by two cells down and to the right.
  // Three of them have ice; {1, 1} does not, until the next step adds it and the fault goes.
  penguin.collect[{2, 0}] = "I4";
  EXPECT_THAT(ContentFaults(penguin), Contains(HasSubstr("not all under ice")));
  penguin.down[{1, 1}] = "ICE2";
  EXPECT_THAT(ContentFaults(penguin), IsEmpty());
  EXPECT_THAT(ContentFaults(Drawn(Goal::Bears, {"S1", 2}, {"S1 _ S4", ". _ .", "Z1 . ."})), IsEmpty());
}

TEST(TuningFaultsTest, MovesStayInTheirRangeAndStarScoresRise) {
  LevelData level = Drawn(Goal::Fish, {"YU1", 5}, {". . ."});
  EXPECT_THAT(TuningFaults(level), IsEmpty());
  level.iMove = 46;
  // Equal scores count as not rising. With 46 moves, which is out of range, that makes exactly two
  // faults, one for each change.
  level.levelMasteryScore2 = level.levelMasteryScore3;
  EXPECT_EQ(TuningFaults(level).size(), 2u);
}

TEST(ChainFaultsTest, FindRepeatsAndWhatNoLevelUses) {
  const auto chained = [](int number, Goal goal) {
    // Odd levels get a board without Y1, even ones a board with it, so neighbours in the chain
    // differ.
    return ChainLevel{fmt::format("lv{}", number), number, false,
                      Drawn(goal, {"YU1", 5}, {fmt::format(". . {}", number % 2 ? "." : "Y1"), ". . ."})};
  };
  std::vector<ChainLevel> levels{chained(21, Goal::Fish), chained(22, Goal::Fish), chained(23, Goal::Fish),
                                 chained(24, Goal::Bears)};
  // Copies the whole level, goal included, so lv24 repeats lv21 and loses its own Y1. The one in
  // lv22 is left, which is enough to keep obj:Y1 off the list of unused pieces.
  levels.back().level = levels.front().level;
  const std::vector<std::string> faults = ChainFaults(levels);
  EXPECT_THAT(faults, Contains(HasSubstr("lv24 has the board of lv21")));
  EXPECT_THAT(faults, Contains(HasSubstr("goal 7 comes three times running up to lv23")));
  EXPECT_THAT(faults, Contains(HasSubstr("no level uses obj:SJ10")));
  EXPECT_THAT(faults, Contains(HasSubstr("no level uses portal")));
  EXPECT_THAT(faults, testing::Not(Contains(HasSubstr("obj:Y1"))));
}

TEST(ChampionFaultsTest, ThreeHundredDifferentLevelsWithoutTutorials) {
  std::vector<int> stages;
  for (int stage = 1; stage <= 300; ++stage) stages.push_back(100 + stage);
  EXPECT_THAT(ChampionFaults(stages, std::vector{1, 2, 3}), IsEmpty());
  // The list holds 101 to 400. Index 7 was 108 and now repeats the 109 of index 8; index 9 becomes
  // level 2, which is among the teaching levels; the extra entry brings the count to 301 and names
  // a level that does not exist.
  stages[7] = stages[8];
  stages[9] = 2;
  stages.push_back(2001);
  const std::vector<std::string> faults = ChampionFaults(stages, std::vector{1, 2, 3});
  EXPECT_THAT(faults, Contains(HasSubstr("301 champion stages")));
  EXPECT_THAT(faults, Contains(HasSubstr("champion level 109 comes twice")));
  EXPECT_THAT(faults, Contains(HasSubstr("champion level 2 teaches")));
  EXPECT_THAT(faults, Contains(HasSubstr("champion level 2001 does not exist")));
}

TEST(StarsTest, NearlyEveryWinEarnsAStarAndAThirdEarnThree) {
  std::vector<int> scores;
  scores.reserve(24);
  // As 7 and 24 share no factor, the remainder takes each value from 0 to 23 once. That gives 24
  // different scores from 20000 to 54500 in mixed order, so StarsFrom cannot lean on sorted input.
  for (int game = 0; game < 24; ++game) scores.push_back(20'000 + 1'500 * ((game * 7) % 24));
  const Stars stars = StarsFrom(scores);
  EXPECT_LT(stars.one, stars.two);
  EXPECT_LT(stars.two, stars.three);
  const auto above = [&](int threshold) {
    // A star needs more than its score; reaching it exactly is not enough.
    return std::ranges::count_if(scores, [&](int score) { return score > threshold; });
  };
  EXPECT_EQ(above(stars.one), 24);
  // A third of 24 games is 8, and the tolerance of 0.05 is 1.2 games, so 7 to 9 games may earn
  // three stars.
  EXPECT_NEAR(static_cast<double>(above(stars.three)) / 24, 1.0 / 3, 0.05);
  // With one win, or none, the scores still rise.
  for (const std::vector<int>& few : {std::vector<int>{9'000}, std::vector<int>{}}) {
    const Stars some = StarsFrom(few);
    EXPECT_TRUE(some.one > 0 && some.one < some.two && some.two < some.three);
  }
}

}  // namespace
}  // namespace mirvo
