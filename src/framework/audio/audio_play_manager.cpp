/*
 * Forwards calls for music and effects to one 2D player and to the 3D players that belong to
 * objects, and holds the volumes for both. The Desk, one per run, owns the players and the three
 * volumes; Init makes sure it exists, and building it also creates the manager object whose Update
 * drives the fades and the clean-up. Volume changes go through Desk::SetVolume, so that both kinds
 * of player get them together. Calls for one channel pass its number, and calls for all channels
 * pass nullopt.
 */
#include "framework/audio/audio_play_manager.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "framework/audio/audio_player.h"
#include "framework/audio/clip_cache.h"
#include "framework/records/record_manager.h"
#include "framework/singleton.h"

namespace mirvo {
namespace {

constexpr std::string_view kSettingsTable = "GameSettingData";
/// Music stays behind the effects.
constexpr float kMusicShare = 0.5f;
constexpr float kCleanUpInterval = 4;

struct Desk {
  Desk();
  void SetVolume(float Desk::*which, float volume);

  // Built first, from the object that CreateManagerObject makes. The volumes below have their
  // defaults of 1 before the constructor's body starts to send them on.
  Audio2DPlayer a2DPlayer;
  Audio3DPlayer a3DPlayer;
  float totleVolume = 1;
  float musicVolume = 1;
  float sfxVolume = 1;
};

// Loading and saving both walk this table, so a volume can't be read under one key and written
// under another.
constexpr std::pair<std::string_view, float Desk::*> kStoredVolumes[] = {
    {"TotleVolume", &Desk::totleVolume}, {"MusicVolume", &Desk::musicVolume}, {"SFXVolume", &Desk::sfxVolume}};

Ref<Object> CreateManagerObject() {
  AudioPlayManager::Instance = CreateKept<AudioPlayManager>("[AudioManager]");
  return AudioPlayManager::Instance->object;
}

Desk::Desk() : a2DPlayer(CreateManagerObject()) {
  for (const auto& [key, which] : kStoredVolumes) {
    // A volume that can't be read must not cost the game its sound.
    float stored = 1;
    Guarded([&stored, key = key] { stored = RecordManager::GetFloatRecord(kSettingsTable, key, 1); });
    // Goes through SetVolume so that a stored value outside 0 to 1 is clamped and the players hear
    // of it.
    SetVolume(which, stored);
  }
}

void Desk::SetVolume(float Desk::*which, float volume) {
  this->*which = Clamp01(volume);
  // With a total of 0.8, music at 0.5 and effects at 1, music gets 0.8 * 0.5 * 0.5 = 0.2 and
  // effects get 0.8. The getters still return the plain settings.
  const AudioVolumes volumes{.musicVolume = totleVolume * musicVolume * kMusicShare,
                             .sfxVolume = totleVolume * sfxVolume};
  a2DPlayer.SetVolumes(volumes);
  a3DPlayer.SetVolumes(volumes);
}

Audio2DPlayer& Player2D() { return PerRun<Desk>().a2DPlayer; }
AudioPlayerBase& PlayerOn(Ref<Object> owner) { return PerRun<Desk>().a3DPlayer.On(owner); }
std::vector<AudioPlayerBase>& Players3D() { return PerRun<Desk>().a3DPlayer.All(); }

}  // namespace

MIRVO_STARTUP_HOOK(AudioPlayManager, Init);

void AudioPlayManager::Init() { PerRun<Desk>(); }

void AudioPlayManager::Update() {
  runTimeCount_ -= Time::RealDelta();
  const bool cleanUp = runTimeCount_ <= 0;
  // The count restarts from the full interval and not from what was overrun, so one very long
  // frame causes a single clean-up and not several.
  if (cleanUp) runTimeCount_ = kCleanUpInterval;

  const auto step = [cleanUp](AudioPlayerBase& player) {
    if (cleanUp) player.ClearMoreAudioAsset();
    player.UpdateFade(Time::Delta());
  };
  step(Player2D());
  std::ranges::for_each(Players3D(), step);
}

float AudioPlayManager::TotleVolume() { return PerRun<Desk>().totleVolume; }
void AudioPlayManager::SetTotleVolume(float volume) { PerRun<Desk>().SetVolume(&Desk::totleVolume, volume); }
float AudioPlayManager::MusicVolume() { return PerRun<Desk>().musicVolume; }
void AudioPlayManager::SetMusicVolume(float volume) { PerRun<Desk>().SetVolume(&Desk::musicVolume, volume); }
float AudioPlayManager::SFXVolume() { return PerRun<Desk>().sfxVolume; }
void AudioPlayManager::SetSFXVolume(float volume) { PerRun<Desk>().SetVolume(&Desk::sfxVolume, volume); }

void AudioPlayManager::SaveVolume() {
  // The setters change only the running volumes, so a caller who wants them kept calls this or,
  // like the switches in GameEntry, saves the record itself.
  for (const auto& [key, which] : kStoredVolumes) RecordManager::SaveRecord(kSettingsTable, key, PerRun<Desk>().*which);
}

// The result is dropped, as the clip is wanted in the cache and not here.
void AudioPlayManager::LoadMusic(std::string_view name) { ClipCache::GetAudioClip(name); }

void AudioPlayManager::PlayMusic2D(std::string_view name, int channel, float volumeScale, bool loop, float fadeTime,
                                   float delay) {
  Player2D().PlayMusic(channel, {std::string(name), volumeScale, loop, fadeTime, delay});
}

void AudioPlayManager::PauseMusic2D(int channel, bool pause, float fadeTime) {
  Player2D().PauseMusic(channel, pause, fadeTime);
}

void AudioPlayManager::PauseMusicAll2D(bool pause, float fadeTime) {
  Player2D().PauseMusic(std::nullopt, pause, fadeTime);
}

void AudioPlayManager::StopMusic2D(int channel, float fadeTime) { Player2D().StopMusic(channel, fadeTime); }

void AudioPlayManager::StopMusicAll2D(float fadeTime) { Player2D().StopMusic(std::nullopt, fadeTime); }

void AudioPlayManager::PlaySFX2D(std::string_view name, bool nowPlay, float volumeScale) {
  Player2D().PlaySFX(name, nowPlay, volumeScale);
}

void AudioPlayManager::PauseSFXAll2D(bool pause) { Player2D().PauseSFXAll(pause); }

void AudioPlayManager::PlayMusic3D(Ref<Object> owner, std::string_view name, int channel, float volumeScale, bool loop,
                                   float fadeTime, float delay) {
  PlayerOn(owner).PlayMusic(channel, {std::string(name), volumeScale, loop, fadeTime, delay});
}

void AudioPlayManager::PauseMusic3D(Ref<Object> owner, int channel, bool pause, float fadeTime) {
  PlayerOn(owner).PauseMusic(channel, pause, fadeTime);
}

void AudioPlayManager::PauseMusicAll3D(bool pause, float fadeTime) {
  for (AudioPlayerBase& player : Players3D()) player.PauseMusic(std::nullopt, pause, fadeTime);
}

void AudioPlayManager::StopMusic3D(Ref<Object> owner, int channel, float fadeTime) {
  PlayerOn(owner).StopMusic(channel, fadeTime);
}

void AudioPlayManager::StopMusicOneAll3D(Ref<Object> owner, float fadeTime) {
  // Reaches the channels of one owner; StopMusicAll3D does the same for every 3D player.
  PlayerOn(owner).StopMusic(std::nullopt, fadeTime);
}

void AudioPlayManager::StopMusicAll3D(float fadeTime) {
  for (AudioPlayerBase& player : Players3D()) player.StopMusic(std::nullopt, fadeTime);
}

void AudioPlayManager::ReleaseMusic3D(Ref<Object> owner) { PlayerOn(owner).ReleaseMusic(); }

void AudioPlayManager::ReleaseMusicAll3D() {
  // Releases music only; the effects of the same players are left to ReleaseSFXAll3D.
  for (AudioPlayerBase& player : Players3D()) player.ReleaseMusic();
}

void AudioPlayManager::PlaySFX3D(Ref<Object> owner, std::string_view name, bool nowPlay, float volumeScale) {
  PlayerOn(owner).PlaySFX(name, nowPlay, volumeScale);
}

void AudioPlayManager::PlaySFX3D(Vec2 position, std::string_view name, bool nowPlay, float volumeScale) {
  // Fetched first, because its length sets how long the object lives, and without a clip no object
  // is created.
  const AudioClip clip = ClipCache::GetAudioClip(name);
  if (!clip) return;
  const Ref<Object> spot = Object::Create(std::string(name));
  spot->SetPosition(position);
  // A clip of 1.5 seconds has its object destroyed 1.5 seconds from now, so the caller has nothing
  // to release.
  spot->Destroy(clip->seconds);
  PlaySFX3D(spot, name, nowPlay, volumeScale);
}

void AudioPlayManager::PauseSFXAll3D(bool pause) {
  for (AudioPlayerBase& player : Players3D()) player.PauseSFXAll(pause);
}

void AudioPlayManager::ReleaseSFX3D(Ref<Object> owner) { PlayerOn(owner).ReleaseSFX(); }

void AudioPlayManager::ReleaseSFXAll3D() {
  for (AudioPlayerBase& player : Players3D()) player.ReleaseSFX();
}

}  // namespace mirvo
