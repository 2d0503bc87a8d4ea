// The level's menu of music, sound and quit, whose buttons slide out of the settings button.
#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/object.h"

namespace mirvo {

class Image;

class GameSceneSetting : public Component {
 public:
  static inline Ref<GameSceneSetting> Instance;

  /// The menu is open, and the board waits.
  bool isShowSetting = false;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override { Refresh(); }
  void Refresh();

  void ClickSetting();
  void ClickSound();
  void ClickMusic();
  void ClickExit();
  Routine Slide();
  void SetOrder(int order);

  Ref<Image> settingBG, SettingBtn;
  Ref<Object> settingBGButton, settingDownBtn, musicObj, soundObj, exitObj, MusicClose, SFXClose;
  Sprite settingImg, closeImg;
  bool isMoving = false;
};

}  // namespace mirvo
