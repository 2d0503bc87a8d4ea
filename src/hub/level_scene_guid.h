// The hub's three lessons about its chests, each shown once ever. A lesson dims all but one chest until that is tapped.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

class Canvas;
class LevelScrollView;

class LevelSceneGuid final : public Component {
 public:
  static inline Ref<LevelSceneGuid> Instance;

  /// Each answers whether its lesson has begun.
  bool InitGuid();
  bool LevelBoxOpenGuid();
  bool StarBoxOpenGuid();
  void GuidClick();

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  bool Begin(std::string_view key, Ref<Canvas> chest, Ref<Object> hint);

  Ref<LevelScrollView> scrollView;
  Ref<Canvas> starBoxLayer, levelBoxLayer;
  Ref<Object> guidMask, starBoxGuid, levelBoxOpenGuid, starBoxOpenGuid;
  bool isOpen = false;
};

}  // namespace mirvo
