// After a lost or quit level: offers another try, with boosters or with a colour bomb for a video. Closing it returns
// to the hub.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class CrownButton;
class LevelHeading;
class WindowCreateProp;

class RePlayWindow final : public UIWindowBase {
 public:
  void OnClickClose() override;
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnShow() override;
  void OnClickPlay();
  void OnClickAD();

  Ref<WindowCreateProp> createProp;
  Ref<LevelHeading> heading;
  Ref<CrownButton> playButton;
  /// The panel, and the video's offer below it.
  Ref<Object> imageBG, adBG;
};

}  // namespace mirvo
