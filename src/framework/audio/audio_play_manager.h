// The game's one sound service: music on numbered channels and effects by clip name, under three stored volumes. It
// sits on a kept object, so a tune plays on through a change of scene. sounds.h is the short way to it, by audio key.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace mirvo {

class AudioPlayManager : public Component {
 public:
  static constexpr float kFadeTime = 0.5f;

  static inline Ref<AudioPlayManager> Instance;

  /// Makes the service and reads the stored volumes, unless an earlier call has already needed it.
  static void Init();

  // From 0 to 1. A change is heard at once, and lasts beyond the run only after `SaveVolume`.
  static float TotleVolume();
  static void SetTotleVolume(float volume);
  static float MusicVolume();
  static void SetMusicVolume(float volume);
  static float SFXVolume();
  static void SetSFXVolume(float volume);
  static void SaveVolume();

  static void LoadMusic(std::string_view name);

  /// Fades out what the channel was playing first. The tune that is already on goes on.
  static void PlayMusic2D(std::string_view name, int channel, float volumeScale = 1, bool loop = true,
                          float fadeTime = kFadeTime, float delay = 0);
  static void PauseMusic2D(int channel, bool pause, float fadeTime = kFadeTime);
  static void PauseMusicAll2D(bool pause, float fadeTime = kFadeTime);
  static void StopMusic2D(int channel, float fadeTime = kFadeTime);
  static void StopMusicAll2D(float fadeTime = kFadeTime);

  /// Dropped when the same clip was played a moment ago, unless `nowPlay`.
  static void PlaySFX2D(std::string_view name, bool nowPlay = false, float volumeScale = 1);
  static void PauseSFXAll2D(bool pause);

  // The same on an object, heard more faintly the farther it is from the camera. To release is to remove the sources.
  static void PlayMusic3D(Ref<Object> owner, std::string_view name, int channel = 0, float volumeScale = 1,
                          bool loop = true, float fadeTime = kFadeTime, float delay = 0);
  static void PauseMusic3D(Ref<Object> owner, int channel, bool pause, float fadeTime = kFadeTime);
  static void PauseMusicAll3D(bool pause, float fadeTime = kFadeTime);
  static void StopMusic3D(Ref<Object> owner, int channel, float fadeTime = kFadeTime);
  static void StopMusicOneAll3D(Ref<Object> owner, float fadeTime = kFadeTime);
  static void StopMusicAll3D(float fadeTime = kFadeTime);
  static void ReleaseMusic3D(Ref<Object> owner);
  static void ReleaseMusicAll3D();

  static void PlaySFX3D(Ref<Object> owner, std::string_view name, bool nowPlay = false, float volumeScale = 1);
  static void PlaySFX3D(Vec2 position, std::string_view name, bool nowPlay = false, float volumeScale = 1);
  static void PauseSFXAll3D(bool pause);
  static void ReleaseSFX3D(Ref<Object> owner);
  static void ReleaseSFXAll3D();

 private:
  void Update() override;

  float runTimeCount_ = 0;
};

}  // namespace mirvo
