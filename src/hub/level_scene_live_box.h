// The hub's page of spare lives. A tap on one takes it out of the box and flies it to the top bar.
#pragma once

#include "engine/assets/template.h"
#include "engine/scene/object.h"

namespace mirvo {

class Text;

class LevelSceneLiveBox final : public Component {
 public:
  static inline Ref<LevelSceneLiveBox> Instance;

  void Refresh();
  /// Counts the lives that are still in flight.
  bool GetCanAdd() const;
  void ShowTip();
  void AddFlyLife() { ++flyLife; }
  void DelFlyLife() { --flyLife; }

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override;

  Template item;
  Ref<Object> listBox, noLiveItem;
  Ref<Text> tipText;
  int flyLife = 0;
};

}  // namespace mirvo
