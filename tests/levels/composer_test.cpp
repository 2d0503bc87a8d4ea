/*
 * Checks that composing a level from a plan, the shipped designs, a seed and a load is repeatable,
 * survives being written as text and parsed back, and gives levels without content faults that
 * carry their plan's goal. The composing tests take their plans from PlanOf or PlanChain and share
 * one set of designs. The last test composes nothing and checks the chain of plans itself: how
 * goals follow one another, where pieces come in, and whether win rates stay in their bands.
 */
#include "levels/composer.h"

#include "gmock/gmock.h"
#include "levels/checks.h"

#include <set>

namespace mirvo {
namespace {

// Read on first use and kept for the whole run, so the many draws below do not read the design
// files again.
const Designs& ShippedDesigns() {
  static const Designs designs = Designs::Read(Designs::Folder());
  return designs;
}

// Searches four grids, leaving out floor and chuansong. A cell counts by its text before the first
// '#', so "box#2" holds "box"; without a '#', find gives npos and the whole text is compared.
bool Holds(const LevelData& level, std::string_view key) {
  for (const Grid<std::string>* grid : {&level.obj, &level.top, &level.down, &level.collect}) {
    for (const Cell cell : grid->Cells()) {
      if ((*grid)[cell].substr(0, (*grid)[cell].find('#')) == key) return true;
    }
  }
  return false;
}

TEST(ComposerTest, TheSameSeedDrawsTheSameLevelAndAnotherSeedAnother) {
  const LevelPlan& plan = PlanOf(321, false);
  const std::string first = LevelFileText(Compose(plan, ShippedDesigns(), 7, 1).level);
  EXPECT_EQ(LevelFileText(Compose(plan, ShippedDesigns(), 7, 1).level), first);
  EXPECT_NE(LevelFileText(Compose(plan, ShippedDesigns(), 8, 1).level), first);
}

TEST(ComposerTest, ItsFilesReadBackAsTheyWereDrawn) {
  // A draw may fail, so the seed moves on until one succeeds. The same arguments then draw that
  // level again.
  std::uint64_t seed = 1;
  while (Compose(PlanOf(500, false), ShippedDesigns(), seed, 1).Failed()) ++seed;
  const LevelData drawn = Compose(PlanOf(500, false), ShippedDesigns(), seed, 1).level;
  const LevelData read = ParseLevelFile(LevelFileText(drawn));
  EXPECT_EQ(read.iLevelType, drawn.iLevelType);
  EXPECT_EQ(read.target, drawn.target);
  EXPECT_EQ(read.gemSpawnChance, drawn.gemSpawnChance);
  for (const auto grid : {&LevelData::floor, &LevelData::top, &LevelData::obj, &LevelData::down, &LevelData::chuansong,
                          &LevelData::collect}) {
    // The row counts must agree before the loop, because cells of the drawn grid index the read
    // one.
    ASSERT_EQ((read.*grid).Rows(), (drawn.*grid).Rows());
    for (const Cell cell : (drawn.*grid).Cells()) EXPECT_EQ((read.*grid)[cell], (drawn.*grid)[cell]);
  }
}

TEST(ComposerTest, EveryGoalAndEveryDebutIsDrawnSoundly) {
  std::vector<const LevelPlan*> plans;
  for (const LevelPlan& plan : PlanChain()) {
    if (!plan.debut.empty() || plan.difficult || plan.number % 97 == 0) plans.push_back(&plan);
  }
  std::set<int> goals;
  int draws = 0, failures = 0;
  for (const LevelPlan* const plan : plans) {
    for (const double load : {0.6, 1.0, 1.6}) {
      const Composition drawn = Compose(*plan, ShippedDesigns(), static_cast<std::uint64_t>(plan->number), load);
      ++draws;
      // The counter rises only for a failed draw and is then nonzero, so this both counts the
      // failure and skips the checks.
      if (drawn.Failed() && ++failures) continue;
      EXPECT_THAT(ContentFaults(drawn.level), testing::IsEmpty()) << plan->ResourceName() << " at load " << load;
      EXPECT_EQ(drawn.level.iLevelType, static_cast<int>(plan->goal));
      // A debut key with a '#' of its own is left out, since Holds cuts cells at that sign and
      // could never match it.
      if (!plan->debut.empty() && plan->debut.find('#') == std::string_view::npos) {
        EXPECT_TRUE(Holds(drawn.level, plan->debut)) << plan->ResourceName() << " brings in " << plan->debut;
      }
      goals.insert(drawn.level.iLevelType);
    }
  }
  EXPECT_EQ(goals.size(), static_cast<std::size_t>(kGoalCount));
  // Integer division: 90 draws would allow at most 21 failures.
  EXPECT_LT(failures, draws / 4);
}

TEST(PlanTest, GoalsTakeTurnsAndPiecesComeInOneAtATime) {
  const std::vector<LevelPlan>& chain = PlanChain();
  // Starts at 2 to have two predecessors, and stops at the first difficult plan.
  for (std::size_t index = 2; index < chain.size() && !chain[index].difficult; ++index) {
    EXPECT_FALSE(chain[index].goal == chain[index - 1].goal && chain[index].goal == chain[index - 2].goal)
        << chain[index].number;
  }
  int lastDebut = 0;
  for (const Debut& debut : Debuts()) {
    EXPECT_GE(debut.level, lastDebut) << debut.key;
    if (debut.level >= kFirstGeneratedLevel) {
      // From the first generated level on, each debut needs a level of its own; earlier ones may
      // share a level.
      EXPECT_GT(debut.level, lastDebut) << "two pieces come in on level " << debut.level;
      EXPECT_EQ(PlanOf(debut.level, false).debut, debut.key);
      EXPECT_FALSE(PlanOf(debut.level - 1, false).Knows(debut.key));
      EXPECT_TRUE(PlanOf(debut.level, false).Knows(debut.key));
    }
    lastDebut = debut.level;
  }
  for (const LevelPlan& plan : chain) EXPECT_TRUE(plan.Band().Contains(plan.winRate)) << plan.ResourceName();
}

}  // namespace
}  // namespace mirvo
