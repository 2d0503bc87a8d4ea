// The offer for a first purchase, which is open for seven days after each level passed beyond the tenth.
#pragma once

#include <string>

namespace mirvo {

// TODO: the window itself, and the checks for its icon.
class FirstPurchaseBonusWindow {
 public:
  /// The seven days begin anew.
  static void StartCountdown();
  static bool IsCanShowIcon() { return false; }
  static std::string GetCountdownTime() { return {}; }
};

}  // namespace mirvo
