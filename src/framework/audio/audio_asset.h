// One audio source with its bookkeeping: the clip it was given, the volume it should have, and the fade it is in.
// A music channel is one of these, and so is each voice that effects take turns on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"

namespace mirvo {

enum class AudioPlayState { Playing, Pause, Stop };

struct MusicRequest {
  std::string name;
  float volumeScale = 1;
  bool loop = true;
  float fadeTime = 0;
  float delay = 0;
};

class AudioAsset {
 public:
  AudioAsset(Ref<AudioSource> source, float volume);

  /// Notices a clip that has run out.
  AudioPlayState CheckState();
  void SetTotleVolume(float volume);
  /// Takes the source off its object.
  void Release() const;

  void PlayClip(AudioClip clip, bool loop, float volumeScale, float delay);
  void PauseSFX(bool pause);

  /// Fades out whatever else is playing first. The tune that is already on goes on.
  void PlayMusic(MusicRequest request);
  void PauseMusic(bool pause, float fadeTime);
  void StopMusic(float fadeTime);
  void UpdateFade(float seconds);

 private:
  enum class VolumeFadeStateType { FadeIn, FadeOut, Delay };

  struct VolumeFadeData {
    VolumeFadeStateType fadeState;
    float fadeTime;
    float delayTime = 0;
    /// The tune that takes over when the fade has reached silence.
    std::optional<MusicRequest> next;
  };

  float TargetVolume() const { return totleVolume_ * volumeScale_; }
  void StartMusic(const MusicRequest& request);
  void AddFade(VolumeFadeStateType state, float fadeTime);
  void FinishFadeOut();

  Ref<AudioSource> audioSource_;
  std::string assetName_;
  float totleVolume_;
  float volumeScale_ = 1;
  AudioPlayState playState_ = AudioPlayState::Stop;
  std::optional<VolumeFadeData> fade_;
};

}  // namespace mirvo
