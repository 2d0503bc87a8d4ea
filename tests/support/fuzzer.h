// A fuzzer of our own for the readers of outside input: it mutates seed inputs at random and hands each mutant to a
// target, which throws `FuzzFault` for whatever would be a fault of the reader (an exception it must not let out, a
// result that breaks its promise). Crashes, hangs and memory faults show under the sanitizers of the checked build.
//
// A run is fixed by its seed, so a failure comes back with the same command. MIRVO_FUZZ_SCALE (how many times its
// short run each target makes) and MIRVO_FUZZ_SEED change a run; tools/fuzz makes long ones. A failing input is written
// to MIRVO_FUZZ_OUT (the current folder) as fuzz-<target>-<run>.bin, so it can be kept as a regression seed.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

class FuzzFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Bytes changed as a careless writer or a hostile one would: bits and bytes, cut and repeated stretches, the tokens
/// of the formats read here, numbers at the edges, and pieces of other seeds; and in a JSON text, one value replaced,
/// removed, repeated or changed in kind.
class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : random_(seed) {}

  std::string Mutate(std::string input, const std::vector<std::string>& others);

 private:
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }
  void MutateOnce(std::string& input, const std::vector<std::string>& others);
  /// Changes one value of a JSON text; false for a text that is no JSON.
  bool MutateJson(std::string& input);

  std::mt19937_64 random_;
};

struct FuzzOptions {
  /// Inputs for this target in a short run; MIRVO_FUZZ_SCALE multiplies it.
  int runs = 2000;
  /// Longest input made, in bytes.
  std::size_t maxBytes = std::size_t{64} * 1024;
};

/// Feeds `target` the seeds as they are and then mutants of them. A mutant that the target takes (answers true) joins
/// the seeds, so later ones go deeper into what the reader accepts. Answers the faults found, each with its input
/// written out; an exception other than `FuzzFault` counts as a fault too.
std::vector<std::string> Fuzz(std::string_view name, std::vector<std::string> seeds,
                              const std::function<bool(const std::string&)>& target, FuzzOptions options = {});

/// The files below a folder whose names end in `suffix`, every `step`th in name order, read whole.
std::vector<std::string> SeedFiles(const std::string& folder, std::string_view suffix, std::size_t step = 1);

}  // namespace mirvo
