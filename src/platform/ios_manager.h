// The game's side of the iPhone's host application.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

// TODO: the purchases.
class IOSManager : public Component {
 public:
  /// Where the system would ask for a review. Does nothing.
  static void GoToCommnet() {}

  /// The settings window's restore button. The host has no such request, so it does nothing.
  static void RequestRestore() {}
};

}  // namespace mirvo
