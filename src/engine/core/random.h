// Seeded random numbers that come out the same on every machine. The rules of the game draw from `Random::Game()`,
// and whatever only decorates draws from `Random::Decoration()`, so that changing an effect never changes a replay.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace mirvo {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : state_(seed) {}

  static Random& Game();
  static Random& Decoration();
  /// Restarts both streams.
  static void Seed(std::uint64_t seed);

  /// SplitMix64.
  std::uint64_t Next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
  }

  /// Uniform in [min, max); `min` when that is empty.
  int Int(int min, int max) {
    if (max <= min) return min;
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
  }

  /// Uniform between the two.
  float Float(float min = 0, float max = 1) { return min + (max - min) * static_cast<float>(Next() >> 40) * 0x1p-24f; }

  /// One element of a container that is not empty.
  template <class Items>
  decltype(auto) Pick(Items& items) {
    return items[Index(std::size(items))];
  }

  template <class Items>
  void Shuffle(Items& items) {
    for (std::size_t count = std::size(items); count > 1; --count) std::swap(items[count - 1], items[Index(count)]);
  }

 private:
  std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Int(0, static_cast<int>(count))); }

  std::uint64_t state_;
};

}  // namespace mirvo
