// Two windows that show the mascot over a dimmed level and close by themselves: the intro, whose end starts the play,
// and the celebration, whose end starts the win bonus.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;

class MascotWindow : public UIStillWindow {
 public:
  /// The level waits for these windows to end in their own time.
  void OnClickClose() override {}
  void Describe(Schema& schema) override;

 protected:
  void OnClose() override;
  void Dim(float alpha);
  /// Until the mascot's animation has ended.
  Routine PlayMascot(std::string path);

  Ref<Image> maskImage;
  /// Carries what an opening creates.
  Ref<Object> stage;
};

class ReadyGoWindow final : public MascotWindow {
  void OnOpen() override { StartRoutine(Run()); }
  Routine Run();
};

class TipWinWindow final : public MascotWindow {
  void OnOpen() override { StartRoutine(PlayRole()); }
  Routine PlayRole();
};

}  // namespace mirvo
