// Base of the two windows from which a level is started, with picked boosters or with a colour bomb for a video.
#pragma once

#include "framework/ui/ui_window_base.h"
#include "platform/ads_sdk_mgr.h"

namespace mirvo {

class CrownButton;
class LevelHeading;
class WindowCreateProp;

class LevelStartWindow : public UIWindowBase {
 public:
  /// The video is on offer.
  bool isShowAD = true;

  void Describe(Schema& schema) override;

 protected:
  void OnShow() override;
  virtual void OnClickPlay() = 0;
  virtual void OnClickAD() = 0;

  /// Fills the window for the level to play. `videosToday` are those watched in this window.
  void ShowLevel(int videosToday);
  // Without a life these offer to buy some instead.
  static bool StartLevel();
  static void StartLevelForVideo(EMAdLocaltion placement);

 private:
  Ref<WindowCreateProp> createProp;
  Ref<LevelHeading> heading;
  Ref<CrownButton> playButton;
  /// The panel, and the video's offer below it.
  Ref<Object> imageBG, adBG;
};

}  // namespace mirvo
