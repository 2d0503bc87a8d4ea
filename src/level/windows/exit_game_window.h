// Leaving a level counts as a loss, so the player is asked first, and asked again when a win streak is at stake.
#pragma once

#include "engine/assets/sprite.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;

class ExitGameWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnClickQuit();
};

class ExitGameLianshengWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClickQuit();

  Ref<Image> PropImage;
  std::vector<Sprite> lianshengSprite;
};

}  // namespace mirvo
