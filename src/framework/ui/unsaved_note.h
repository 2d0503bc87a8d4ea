// The note that every scene shows while nothing can be saved in this run. The player plays on, and sees wherever they
// are that nothing of it is kept; a tap on the note says why. A scene includes "UI/Common/UnsavedNote" once.
#pragma once

#include "engine/scene/component.h"

namespace mirvo {

class Text;

class UnsavedNote final : public Component {
 public:
  void Describe(Schema& schema) override;

 private:
  void Update() override;
  void OnClickNote();

  Ref<Object> note;
  /// Set as it shows, since the start scene is made before the texts are read.
  Ref<Text> label;
};

}  // namespace mirvo
