// Brings the game up before its first frame: the application object, the profile, the music and the social network.
// It also changes scenes, and switches music and sound for the settings windows.
#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"

namespace mirvo {

class GameEntry : public Component {
 public:
  static constexpr int kFrameRate = 60;

  static inline Ref<GameEntry> Instance;

  /// The start-up hook.
  static void Init();

  /// Fades out and goes through the loading scene, which clears away what belongs to the old scene. A change that is
  /// asked for while another is under way is dropped.
  static void ChangeScene(std::string sceneName);

  static bool GetMusic();
  static bool GetSFX();
  /// Each switches on what is off, and off what is on.
  static void SetMusic();
  static void SetSFX();

  /// Whether the screen is tall enough for the tall layouts.
  static bool GetFullWindow();
  /// On a very tall phone a full-screen background is drawn a little larger, so that its edges stay out of sight.
  static void FitBackground(Ref<Object> background);

  bool isFacebookInit = false;
  /// Some animated button is held, so the others refuse a press.
  bool isButtonDown = false;

 private:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

  void InitData();
  void InitAudio();
  void InitSDK();

  Sprite loadingBG;
};

}  // namespace mirvo
