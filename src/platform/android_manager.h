// The bridge to the Android side of the application. On every platform it starts the services that need starting.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class AndroidManager : public Component {
 public:
  static inline Ref<AndroidManager> Instance;

 private:
  void Awake() override { Instance = this; }
  void Start() override;
};

}  // namespace mirvo
