// A smooth function of time, given by its value and slopes at a few keys. Outside the keys it is constant.
#pragma once

#include <span>
#include <vector>

namespace mirvo {

class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    /// The slopes just before and just after the key.
    float inTangent = 0;
    float outTangent = 0;
  };

  /// The keys may come in any order. Without any, the curve is 0.
  explicit Curve(std::vector<Key> keys = {});
  /// The straight line from (0, 0) to (1, 1).
  static Curve Linear() { return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

  float Evaluate(float time) const;
  std::span<const Key> Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace mirvo
