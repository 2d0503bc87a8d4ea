// Chooses swaps as a fair player would: by what one move visibly clears, with a liking for the goal and for specials.
// It knows nothing of the candies that are still to fall, and does not look ahead into cascades.
#pragma once

#include <optional>
#include <vector>

#include "board/grid.h"
#include "engine/core/random.h"

namespace mirvo {

struct BoardSwap {
  Cell from, to;
  float worth = 0;
};

class Bot {
 public:
  /// Its whims come from a stream of its own, so that they don't change what falls.
  explicit Bot(std::uint64_t seed = 0) : random_(seed) {}

  /// Every swap that the board would accept now.
  static std::vector<BoardSwap> PossibleSwaps();

  std::optional<BoardSwap> ChooseSwap();

 private:
  Random random_;
};

}  // namespace mirvo
