/*
 * Settles, before a level is drawn, which goal, new piece and win rate it gets. MakeChain goes
 * through the levels in order, taking goals from the debut table or from a generator with a fixed
 * seed, so the same tables give the same chain in each run. PlanChain builds it at first use and
 * keeps it, and PlanOf hands out references into it. The twenty levels made by hand have no plan,
 * but their debuts are in the table because Knows needs them.
 */
#include "levels/plan.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"

namespace mirvo {
namespace {

struct PlannedDebut {
  int level;
  // Views a string literal, so the plans and debuts that copy it stay valid for the whole run.
  std::string_view key;
  /// The goal of the level that brings it in.
  Goal goal;
};

// The first twenty levels are made by hand and bring in what is listed first; from level 21 on, one piece a debut. A
// key that more than one layer has is followed by its layer.
constexpr PlannedDebut kDebuts[] = {
    {1, "A", Goal::Bears},
    {1, "B", Goal::Bears},
    {1, "C", Goal::Bears},
    {1, "D", Goal::Bears},
    {1, "E", Goal::Bears},
    {1, "F", Goal::Bears},
    {1, "X#floor", Goal::Bears},
    {1, "E#floor", Goal::Bears},
    {1, "S1", Goal::Bears},
    {3, "S2", Goal::Bears},
    {4, "ICE1", Goal::Penguins},
    {4, "I4", Goal::Penguins},
    {4, "I2_2", Goal::Penguins},
    {5, "ICE2", Goal::Penguins},
    {5, "I9", Goal::Penguins},
    {6, "D#down", Goal::Honey},
    {8, "Z1", Goal::Bears},
    {8, "Z2", Goal::Bears},
    {9, "H", Goal::Waffles},
    {10, "J", Goal::Cherries},
    {10, "A1", Goal::Cherries},
    {10, "A2", Goal::Cherries},
    {11, "B1", Goal::Penguins},
    {11, "B2", Goal::Penguins},
    {11, "I6_1", Goal::Penguins},
    {12, "CM", Goal::Strawberries},
    {13, "Y1", Goal::Waffles},
    {13, "Y2", Goal::Waffles},
    {14, "MB", Goal::Toast},
    {15, "B#top", Goal::Honey},
    {16, "YU2", Goal::Fish},
    {16, "YU3", Goal::Fish},
    {16, "YU5", Goal::Fish},
    {17, "N#floor", Goal::Waffles},
    {17, "W#floor", Goal::Waffles},
    {18, "A3", Goal::Cherries},
    {19, "MFG1", Goal::Honey},
    {19, "MFG2", Goal::Honey},
    {20, "MQ", Goal::Bears},
    {20, "S3", Goal::Bears},
    {20, "S4", Goal::Bears},
    {24, "B3", Goal::Penguins},
    {30, "ICE3", Goal::Penguins},
    {36, "Z3", Goal::Bears},
    {42, "SJ5", Goal::Cherries},
    {47, "SJ4", Goal::Bears},
    {52, "I1", Goal::Penguins},
    {57, "A4", Goal::Cherries},
    {62, "K#floor", Goal::Fish},
    {66, "SJ3", Goal::Toast},
    {70, "B4", Goal::Strawberries},
    {78, "ICE4", Goal::Penguins},
    {86, "Z4", Goal::Toast},
    {94, "YU6", Goal::Fish},
    {98, "YU4", Goal::Fish},
    {102, "SJ10", Goal::Bears},
    {106, "SJ9", Goal::Honey},
    {110, "I2_1", Goal::Penguins},
    {118, "I6_2", Goal::Penguins},
    {125, "SJ8", Goal::Waffles},
    {130, "B5", Goal::Waffles},
    {140, "G", Goal::Toast},
    {150, "SJ7", Goal::Honey},
    {155, "YU1", Goal::Fish},
    {160, "SJ2", Goal::Strawberries},
    {175, "SJ6", Goal::Bears},
    {185, "SJ1", Goal::Cherries},
};

/// Of every hundred levels that bring nothing in, how many have each goal.
constexpr int kGoalWeights[kGoalCount] = {10, 15, 14, 10, 15, 12, 12, 12};

constexpr double kDebutWinRate = 0.84;
constexpr double kDifficultWinRate = 0.22;
/// Levels 21 to 100 get easier and harder by turns, and from 101 on in longer waves: an easy level after each hard one.
constexpr double kEarlyWave[] = {0.84, 0.79, 0.74, 0.7, 0.66};
// Eight steps: level 101 gets 0.74, level 108 gets 0.42 and level 109 starts again at 0.74.
constexpr double kLaterWave[] = {0.74, 0.69, 0.64, 0.59, 0.54, 0.5, 0.46, 0.42};
// Parts the two waves and also the win bands in BandOf.
constexpr int kEarlyChainEnd = 100;
// Another seed changes the goals of the levels without a debut, and the level files already made
// would no longer fit their plans.
constexpr std::uint64_t kPlanSeed = 0x5eed'0f'1e7e15;

// Gives null for the levels made by hand, though they are listed, and finds the first entry of a
// level, so a second one from level 21 on would be lost.
const PlannedDebut* DebutAt(int level) {
  const auto* const found = std::ranges::find_if(
      kDebuts, [&](const PlannedDebut& debut) { return debut.level == level && level >= kFirstGeneratedLevel; });
  return found == std::end(kDebuts) ? nullptr : found;
}

// The place in the wave comes from the level number, so a debut replaces a step without moving the
// rest: level 24 gets 0.84 in place of 0.7, and level 25 still gets 0.66.
double WinRateOf(int level) {
  if (DebutAt(level)) return level <= kEarlyChainEnd ? kDebutWinRate : kLaterWave[0];
  if (level <= kEarlyChainEnd) return kEarlyWave[(level - kFirstGeneratedLevel) % std::ssize(kEarlyWave)];
  return kLaterWave[(level - kEarlyChainEnd - 1) % std::ssize(kLaterWave)];
}

// Takes the weights off the draw until it falls below zero. A draw of 30 goes to 20, 5 and then
// -9, which picks the third goal. The weights add up to 100, and Goal values count from 1, hence
// the + 1.
Goal DrawGoal(Random& random) {
  int draw = random.Int(0, 100);
  for (int goal = 0; goal < kGoalCount; ++goal) {
    if ((draw -= kGoalWeights[goal]) < 0) return static_cast<Goal>(goal + 1);
  }
  return Goal::Bears;
}

std::vector<LevelPlan> MakeChain() {
  std::vector<LevelPlan> chain;
  Random random(kPlanSeed);
  // Levels 19 and 20, which are made by hand.
  Goal before = Goal::Honey, last = Goal::Bears;
  for (int level = kFirstGeneratedLevel; level <= kLastLevel; ++level) {
    LevelPlan plan{.number = level, .winRate = WinRateOf(level)};
    const PlannedDebut* const next = DebutAt(level + 1);
    if (const PlannedDebut* const debut = DebutAt(level)) {
      plan.goal = debut->goal;
      plan.debut = debut->key;
    } else {
      // Draws again if the goal would come a third time running, or a second time just before a
      // debut that has it too. With Penguins at level 28, level 29 can't have them, since the
      // debut at 30 does. Each new draw moves the generator on, so it also shifts the goals after
      // it.
      do {
        plan.goal = DrawGoal(random);
      } while ((plan.goal == last && plan.goal == before) || (plan.goal == last && next && next->goal == last));
    }
    // Drawn goals can't get here, but debuts on neighbouring levels can, so this catches a bad
    // edit of the table.
    if (plan.goal == last && plan.goal == before) throw std::logic_error("a debut makes a goal come three times");
    // Moves `last` into `before` and the new goal into `last` in one step.
    before = std::exchange(last, plan.goal);
    chain.push_back(plan);
  }
  for (int level = 1; level <= kDifficultLevels; ++level) {
    LevelPlan plan{.number = level, .difficult = true, .winRate = kDifficultWinRate};
    // Steps through the goals by threes: levels 1, 2 and 3 get goals 4, 7 and 2. As 3 and 8 share
    // no factor, eight levels in a row have eight different goals.
    plan.goal = static_cast<Goal>((level * 3) % kGoalCount + 1);
    chain.push_back(plan);
  }
  return chain;
}

}  // namespace

// Layers are left out on both sides, so "B#top" is known from level 1, where "B" comes in, and not
// from 15. A key that isn't in the table is unknown to the main chain, while difficult levels know
// everything.
bool LevelPlan::Knows(std::string_view key) const {
  if (difficult) return true;
  key = key.substr(0, key.find('#'));
  return std::ranges::any_of(kDebuts, [&](const PlannedDebut& debut) {
    const std::string_view name = debut.key.substr(0, debut.key.find('#'));
    return name == key && debut.level <= number;
  });
}

bool IsFixedPiece(std::string_view key) {
  static constexpr std::string_view kFixed[] = {"Z1", "Z2", "Z3", "Z4", "J", "CM", "MB", "MQ"};
  return std::ranges::count(kFixed, key) > 0 || key.starts_with("SJ");
}

WinBand BandOf(int number, bool difficult) {
  if (difficult) return {0.10, 0.35};
  if (number < kFirstGeneratedLevel) return {0.85, 1};
  if (number <= kEarlyChainEnd) return {0.55, 0.95};
  return {0.25, 0.85};
}

WinBand LevelPlan::Band() const { return BandOf(number, difficult); }

// Level 21 gives "Data/Level/lv21"; callers add the folder and ".json".
std::string LevelPlan::ResourceName() const {
  return fmt::format("Data/{}/lv{}", difficult ? "DifficultLevel" : "Level", number);
}

const std::vector<LevelPlan>& PlanChain() {
  static const std::vector<LevelPlan> chain = MakeChain();
  return chain;
}

// The reference stays valid for the whole run. Levels 1 to 20 of the main chain throw, as they
// have no plan.
const LevelPlan& PlanOf(int number, bool difficult) {
  const std::vector<LevelPlan>& chain = PlanChain();
  const auto found = std::ranges::find_if(
      chain, [&](const LevelPlan& plan) { return plan.number == number && plan.difficult == difficult; });
  if (found == chain.end()) throw std::out_of_range(fmt::format("there is no level {} to make", number));
  return *found;
}

std::span<const Debut> Debuts() {
  static const std::vector<Debut> debuts = [] {
    std::vector<Debut> list;
    for (const PlannedDebut& debut : kDebuts) list.push_back({debut.level, debut.key});
    return list;
  }();
  return debuts;
}

}  // namespace mirvo
