// The special offer that follows an unused first-purchase offer, and the reward for three purchases.
#pragma once

#include <string>

namespace mirvo {

// TODO: the windows themselves, and the checks for their icons.
class SpecialOffer2Window {
 public:
  static bool IsCanShowIcon() { return false; }
  static std::string GetCountdownTime() { return {}; }
};

class Buy3Rewarded1Window {
 public:
  static bool IsCanShowIcon() { return false; }
};

}  // namespace mirvo
