// The start scene. After a moment on the title it asks for consent if that is still due, and then leads a brand-new
// player straight into the first level and everyone else to the hub.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/language/game_text.h"

namespace mirvo {

class MainScene : public Component {
 public:
  static inline Ref<MainScene> Instance;
  /// The flag in the table "UserData" that is cleared when the player agrees.
  static constexpr const char* kConsentDueKey = "IsShowPrivacyPolic";
  /// The desktop player of the Windows build plays in a window of a phone's shape, this size.
  static constexpr glm::ivec2 kWindowsResolution{432, 768};

  void ChangeToLevelScene();

 private:
  void Awake() override;
  void Start() override { StartRoutine(Begin()); }
  Routine Begin();

  /// A tap on the title brings back a privacy window that was closed.
  void OnClickTitle();
  void Describe(Schema& schema) override;
};

}  // namespace mirvo
