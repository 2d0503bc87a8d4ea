// Makes the platform objects, which last for the whole run and stand between the game and the outside services.
#pragma once

namespace mirvo {

class SDKManager {
 public:
  /// The start-up hook.
  static void Init();

  /// When true, the game does without rewarded videos and attribution.
  static constexpr bool IsCloseAllSDK() { return false; }
};

}  // namespace mirvo
