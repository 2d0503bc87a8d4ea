// Fits the level's camera so that the board's whole width shows on any screen, and keeps the middle of a board of any
// height at the same place.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class Resolution : public Component {
 public:
  static inline Ref<Resolution> Instance;

  /// The width that the screen must show, in world units.
  static constexpr float devWidth = 7.2f;

  /// Once the board's size is known.
  void InitScale();
  float GetPosY() const;

 private:
  void Awake() override { Instance = this; }
  /// Fits again when the window has been resized.
  void Update() override;
  void FitCamera();

  /// The camera's size as the scene set it.
  float sceneSize_ = 0;
  float fittedAspect_ = 0;
};

}  // namespace mirvo
