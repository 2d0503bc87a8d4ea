// The offer for a first purchase, which is open for seven days after each level passed beyond the tenth.
#pragma once

namespace mirvo {

// TODO: the window itself, and the checks for its icon.
class FirstPurchaseBonusWindow {
 public:
  /// The seven days begin anew.
  static void StartCountdown();
};

}  // namespace mirvo
