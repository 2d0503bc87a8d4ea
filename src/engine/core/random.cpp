/*
 * Holds both streams in one per-run object, so a new run makes them afresh.
 */
#include "engine/core/random.h"

#include "engine/core/per_run.h"

namespace mirvo {
namespace {

struct Streams {
  Random game;
  Random decoration;
};

}  // namespace

Random& Random::Game() { return PerRun<Streams>().game; }
Random& Random::Decoration() { return PerRun<Streams>().decoration; }

void Random::Seed(std::uint64_t seed) {
  // A third generator turns the one seed into two different ones.
  Random seeds(seed);
  Game() = Random(seeds.Next());
  Decoration() = Random(seeds.Next());
}

}  // namespace mirvo
