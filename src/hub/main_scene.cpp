/*
 * Runs the title screen and decides where the player goes from it. Begin waits a second, then
 * either opens the privacy window or moves on at once. Agreeing in that window clears the consent
 * flag and takes the same way out, ChangeToLevelScene.
 */
#include "hub/main_scene.h"

#include <system_error>

#include "engine/application.h"
#include "engine/core/settings.h"
#include "engine/scene/schema.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/records/record_manager.h"
#include "framework/ui/not_saved_window.h"
#include "framework/ui/ui_manager.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

class PrivacyPolicyWindow final : public UIWindowBase {
  void Describe(Schema& schema) override {
    // The base adds its own entries first; without this call they would be missing from the
    // window.
    UIWindowBase::Describe(schema);
    MIRVO_HANDLERS(OnClickPrivacyPolicy, OnClickGoogleService, OnClickAgree);
  }

  void OnClickPrivacyPolicy() { Application::OpenLink(Settings::Text("links.privacy")); }
  void OnClickGoogleService() { Application::OpenLink(Settings::Text("links.terms")); }

  /// A consent that the disk refuses keeps the window open under the message of a refused save, whose Try Again
  /// agrees again.
  void OnClickAgree() {
    // Saved before anything else, so that a failed save neither closes the window nor leaves the
    // title.
    RecordManager::SaveRecord("UserData", MainScene::kConsentDueKey, false);
    OnClickClose();
    Report(Firebase_EventName::agree_privacy_policy);
    if (MainScene::Instance) MainScene::Instance->ChangeToLevelScene();
  }
};

class MainWindow final : public UIWindowBase {
  void Describe(Schema& schema) override {
    UIWindowBase::Describe(schema);
    MIRVO_HANDLERS(OnClickPlay);
  }

  void OnClickPlay() { GameEntry::ChangeScene(ApplicationManager::LevelScene); }
};

// With no record yet, consent counts as due, so a new player is asked.
bool IsConsentDue() { return RecordManager::GetBoolRecord("UserData", MainScene::kConsentDueKey, true); }

}  // namespace

MIRVO_COMPONENT(MainScene);
MIRVO_COMPONENT(PrivacyPolicyWindow);
MIRVO_COMPONENT(MainWindow);

void MainScene::Awake() {
  Instance = this;
  if (Application::RunningPlatform() == Platform::Windows) Screen::SetResolution(kWindowsResolution, false);
}

void MainScene::Describe(Schema& schema) { MIRVO_HANDLERS(OnClickTitle); }

Routine MainScene::Begin() {
  co_await Seconds(1);
  UserData::Instance->initGame = true;
  if (IsConsentDue()) {
    UIManager::OpenUIWindow<PrivacyPolicyWindow>();
  } else {
    ChangeToLevelScene();
  }
}

void MainScene::OnClickTitle() {
  // Taps do nothing while initGame is false; Begin sets it just before it decides about the
  // window.
  if (UserData::Instance->initGame && IsConsentDue()) UIManager::OpenUIWindow<PrivacyPolicyWindow>();
}

void MainScene::ChangeToLevelScene() {
  AliyunLog::Instance->LoginLog(EMLoginState::startgame);
  bool isBrandNew = false;
  // FirstTime is asked only at level 0. A player who quits the first level and starts again, still
  // at level 0, normally gets false from it and goes to the hub.
  if (UserData::Instance->GetUserLevel() == 0) {
    try {
      isBrandNew = FirstTime("initgame");
    } catch (const std::system_error&) {
      // The flag was still set. The shortcut is taken again at the next start, which does no harm at level 0.
      isBrandNew = true;
    }
  }
  if (isBrandNew) UserData::Instance->initGame = false;
  Scenes::Load(isBrandNew ? ApplicationManager::GameScene : ApplicationManager::LevelScene);
}

}  // namespace mirvo
