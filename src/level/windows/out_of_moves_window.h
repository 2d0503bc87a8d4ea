// The base of the windows that offer more moves when a level runs out of them. Each slides in from the left, and slides
// out to the right when another opens above it or when it closes.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class OutOfMovesWindow : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 protected:
  Routine EnterAnim(UIAnimCallBack animComplete) override;
  Routine PauserAnim(UIAnimCallBack animComplete) override;
  /// Slides the child "root" out, and ends once it is gone.
  Routine SlideOut();

  float moveTime = 0.35f;
};

}  // namespace mirvo
