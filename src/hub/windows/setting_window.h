// The hub's settings: the sound switches, the accounts, and the ways to reach us. The iPhone has a layout of its own,
// with restoring purchases in place of the gift code.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Text;

class SettingWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnRefresh() override;
  void ShowSocialState();
  void UpdateAppleBT();

  void OnClickMusic();
  void OnClickSFX();
  void OnClickRateus();
  void OnClickFacebook();
  void OnRestoreClickCB();
  void OnClickSupport();
  void OnClickGifeCode();

  Ref<Object> objAndroid, objIos, objGift;
  Ref<Object> loginApple, logoutApple;
  Ref<Text> socialText, IOSsocialText;
  // One of each for either layout.
  std::vector<Ref<Object>> MusicClose, SFXClose;
  std::vector<Ref<Text>> version;
};

}  // namespace mirvo
