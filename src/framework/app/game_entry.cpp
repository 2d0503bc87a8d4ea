/*
 * Creates one kept object at start-up and lets its component callbacks do the rest in order: Init
 * builds it, Awake publishes Instance, and Start brings up the application object, the profile,
 * the music and the social network. Scene changes leave the wanted name in
 * ApplicationManager::SceneName and go to the loading scene first. The sound switches read their
 * state from the saved settings, so no copy of it is held here.
 */
#include "framework/app/game_entry.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "framework/app/application_manager.h"
#include "framework/app/transition_manager.h"
#include "framework/audio/audio_play_manager.h"
#include "framework/audio/sounds.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"
#include "services/service.h"
#include "services/social_network.h"

namespace mirvo {
namespace {

// A screen of 1080 by 1920 gives 1.78 and is not tall; 1080 by 2340 gives 2.17 and passes both
// this mark and the next.
constexpr float kTallScreen = 1.86f;
constexpr float kVeryTallScreen = 2, kVeryTallBackgroundScale = 1.1f;

constexpr std::string_view kSettingsTable = "GameSettingData";

bool IsAudible(std::string_view volumeKey) { return RecordManager::GetFloatRecord(kSettingsTable, volumeKey, 1) > 0; }

// The switch writes only 0 and 1: a stored volume of 0.4 counts as on and becomes 0, and the next
// press gives 1, not 0.4.
void Toggle(std::string_view volumeKey, void (*setVolume)(float), std::string_view label) {
  const int volume = IsAudible(volumeKey) ? 0 : 1;
  // Kept before it is heard, so that a refused save leaves the sound as it was.
  RecordManager::SaveRecord(kSettingsTable, volumeKey, static_cast<float>(volume));
  setVolume(static_cast<float>(volume));
  Logger::Info("  {}  {} ", label, volume);
}

}  // namespace

MIRVO_STARTUP_HOOK(GameEntry, Init);

void GameEntry::Init() {
  const Ref<GameEntry> entry = CreateKept<GameEntry>("[GameEntry]");
  entry->object->Add<CountDownTimerManager>();
  entry->loadingBG = Sprite::Load("LoadingScene/splash");
  UIManager::Init();
}

void GameEntry::Awake() {
  Instance = this;
  Application::SetTargetFrameRate(kFrameRate);
}

void GameEntry::Start() {
  ApplicationManager::Init();
  // A data folder that can't be written must not keep the rest from starting.
  Guarded([this] { InitData(); });
  InitAudio();
  InitSDK();
  Application::SetKeepAwake(true);
}

void GameEntry::InitData() {
  UserData::Instance->InitUserData();
  UserData::Instance->LoseLevelLeftUnderWay();
}

void GameEntry::InitAudio() {
  using enum AudioKey;
  for (const AudioKey tune : {bg_music_level, merrychristmas, bg_music_game1, bg_music_game2}) {
    AudioPlayManager::LoadMusic(DataAudio::Instance->GetContentByKeyAndType(tune, AudioType::name));
  }
}

void GameEntry::InitSDK() {
  const auto onComplete = [this] {
    auto& network = Service<SocialNetwork>();
    if (!network.IsInitialized()) return Logger::Info("The social network's client did not start");
    network.ActivateApp();
    isFacebookInit = true;
  };
  // A time scale of 0 holds game time still for as long as the client reports `shown` as false.
  Service<SocialNetwork>().Init({this, onComplete}, [](bool shown) { Time::SetScale(shown ? 1 : 0); });
}

void GameEntry::OnApplicationFocus(bool focused) {
  AliyunLog::Instance->LoginLog(focused ? EMLoginState::entergame : EMLoginState::leavegame);
}

void GameEntry::ChangeScene(std::string sceneName) {
  // Tested before SceneName is written, because a dropped request would otherwise alter the target
  // of the change already under way.
  if (TransitionManager::Instance->IsChanging()) return;
  ApplicationManager::SceneName() = std::move(sceneName);
  TransitionManager::Instance->LoadSceneIn(ApplicationManager::LoadingScene, Instance->loadingBG);
}

bool GameEntry::GetMusic() { return IsAudible("MusicVolume"); }
bool GameEntry::GetSFX() { return IsAudible("SFXVolume"); }
void GameEntry::SetMusic() { Toggle("MusicVolume", AudioPlayManager::SetMusicVolume, "SetMusic"); }
void GameEntry::SetSFX() { Toggle("SFXVolume", AudioPlayManager::SetSFXVolume, "SetSFX"); }
bool GameEntry::GetFullWindow() { return Screen::Size().y / Screen::Size().x > kTallScreen; }

void GameEntry::FitBackground(Ref<Object> background) {
  background->SetScale(Screen::Size().y / Screen::Size().x > kVeryTallScreen ? kVeryTallBackgroundScale : 1);
}

}  // namespace mirvo
