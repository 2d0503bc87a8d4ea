// The application object. It starts the framework's services, passes the engine's frame and lifecycle events on to
// those that are no components, knows the scenes, and reports each day on which the player comes back.
#pragma once

#include <string>

#include "engine/core/enum.h"
#include "engine/scene/component.h"

namespace mirvo {

MIRVO_ENUM(AppMode, Developing, Release);

using ApplicationVoidCallback = Signal<>;
using ApplicationBoolCallback = Signal<bool>;

class ApplicationManager : public Component {
 public:
  static constexpr const char* MainScene = "MainScene";
  static constexpr const char* GameScene = "GameScene";
  static constexpr const char* LevelScene = "LevelScene";
  static constexpr const char* LoadingScene = "LoadingScene";

  struct CallbackLists {
    ApplicationVoidCallback s_OnApplicationQuit;
    ApplicationBoolCallback s_OnApplicationPause;
    ApplicationBoolCallback s_OnApplicationFocus;
    ApplicationVoidCallback s_OnApplicationUpdate;
    ApplicationVoidCallback s_OnApplicationFixedUpdate;
    ApplicationVoidCallback s_OnApplicationLateUpdate;
  };

  static inline Ref<ApplicationManager> Instance;

  static CallbackLists& Callbacks();
  /// Where the current or last scene change goes.
  static std::string& SceneName();
  /// The map background that was picked in the gallery.
  static int& iNowMapID();
  /// `Developing` in the editor.
  static AppMode appMode();

  static void Init();
  static void AppLaunch();

  /// The local wall clock in seconds since 1970, counted as if it were UTC.
  static std::int64_t GetNowTime();
  static std::string GetTimeStamp() { return std::to_string(GetNowTime()); }
  /// The date, as "20240307", of a time that `GetNowTime` gave.
  static std::string GetTimeyyyyMMddBySecond(std::int64_t seconds);
  static std::string GetNowTime_Day();

  void EnterGame();

 private:
  void Awake() override { Instance = this; }
  void OnEnable() override { EnterGame(); }
  void OnDisable() override { IsEnter = false; }
  void FixedUpdate() override { Callbacks().s_OnApplicationFixedUpdate(); }
  void Update() override { Callbacks().s_OnApplicationUpdate(); }
  void LateUpdate() override { Callbacks().s_OnApplicationLateUpdate(); }
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override { Callbacks().s_OnApplicationFocus(focused); }
  void OnApplicationQuit() override { Callbacks().s_OnApplicationQuit(); }

  /// Reports the install, or the unbroken run of days on which the game has been opened since.
  Routine AddLog();

  bool IsEnter = false;
};

}  // namespace mirvo
