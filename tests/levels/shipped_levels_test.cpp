// The shipped level files, as a whole: their rules, and a spread of them played by the bot.
#include "gmock/gmock.h"
#include "host/installation.h"
#include "levels/checks.h"
#include "levels/plan.h"
#include "levels/tuner.h"

namespace mirvo {
namespace {

using testing::IsEmpty;

TEST(ShippedLevelsTest, EveryFileKeepsTheRules) {
  const std::string resources = Installation::Path("resources");
  std::vector<std::string> faults;
  const std::vector<ChainLevel> chain = ReadChain(resources, faults);
  // Stops here if reading failed, since the checks below would only repeat the damage of an
  // incomplete chain.
  ASSERT_THAT(faults, IsEmpty());
  EXPECT_EQ(chain.size(), static_cast<std::size_t>(kLastLevel + kDifficultLevels));
  EXPECT_THAT(ChainFaults(chain), IsEmpty());
  for (const ChainLevel& each : chain) {
    EXPECT_THAT(ContentFaults(each.level), IsEmpty()) << each.name;
    // Tuning is asked only of difficult levels and of those from the first generated one on; the
    // earlier ordinary levels need only sound content.
    if (each.difficult || each.number >= kFirstGeneratedLevel) {
      EXPECT_THAT(TuningFaults(each.level), IsEmpty()) << each.name;
    }
  }
  EXPECT_THAT(ChampionFaults(ReadChampionTable(resources), TutorialLevels(resources)), IsEmpty());
}

TEST(ShippedLevelsTest, TheBotPlaysASpreadOfThemToTheirEndWithoutAFault) {
  constexpr int kSeeds = 2;
  const std::string resources = Installation::Path("resources");
  int games = 0, wins = 0;
  for (const LevelPlan& plan : PlanChain()) {
    // The spread is every 149th ordinary level, the last level, and the difficult levels whose
    // number divides by 7.
    if (!plan.difficult && plan.number % 149 != 0 && plan.number != kLastLevel) continue;
    if (plan.difficult && plan.number % 7 != 0) continue;
    const std::string file = ReadResourceText(resources, plan.ResourceName() + ".json");
    for (int seed = 1; seed <= kSeeds; ++seed) {
      // The seeds are 901 and 902, fixed so that a failure can be played again.
      const GameResult game = PlayGame(file, plan, 900 + static_cast<std::uint64_t>(seed));
      EXPECT_THAT(GameFaults(game), IsEmpty()) << plan.ResourceName() << " on seed " << 900 + seed;
      ++games;
      wins += game.Won();
    }
  }
  EXPECT_GE(games, 30);
  // The bot must win more than a fifth and still lose at least once: of 30 games, 7 to 29 wins
  // pass.
  EXPECT_GT(wins, games / 5);
  EXPECT_LT(wins, games);
}

}  // namespace
}  // namespace mirvo
