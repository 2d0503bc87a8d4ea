// What follows a command's name on its line, read from left to right. Each reader throws `std::invalid_argument` when
// its argument is missing or malformed.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace mirvo {

class Arguments {
 public:
  explicit Arguments(std::string_view text);

  std::string_view Word();
  int Int();
  double Number();
  /// A number that is not negative.
  double Seconds();
  Vec2 Point();
  /// All that is left, which may be several words.
  std::string_view Text();
  /// The same, but it may be empty.
  std::string_view Rest();

  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace mirvo
