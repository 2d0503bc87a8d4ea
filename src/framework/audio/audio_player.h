// The music channels and effect voices on one object. The game's own player is heard the same everywhere; the
// positional one is a player of the same kind on each object that makes a sound.
#pragma once

#include <map>
#include <vector>

#include "framework/audio/audio_asset.h"

namespace mirvo {

/// What sources are set to, before a caller's own scale.
struct AudioVolumes {
  float musicVolume = 1;
  float sfxVolume = 1;
};

class AudioPlayerBase {
 public:
  AudioPlayerBase(Ref<Object> owner, float spatialBlend, AudioVolumes volumes)
      : owner_(owner), spatialBlend_(spatialBlend), volumes_(volumes) {}

  Ref<Object> Owner() const { return owner_; }
  void SetVolumes(AudioVolumes volumes);
  /// How many effect voices a clean-up leaves, from 5 to 100.
  void SetMaxSFXAudioAssetNum(int count);

  void PlayMusic(int channel, MusicRequest request);
  // Without a channel, these act on all.
  void PauseMusic(std::optional<int> channel, bool pause, float fadeTime);
  void StopMusic(std::optional<int> channel, float fadeTime);
  void ReleaseMusic();

  void PlaySFX(std::string_view name, bool nowPlay, float volumeScale);
  void PauseSFXAll(bool pause);
  void ReleaseSFX();

  void UpdateFade(float seconds);
  /// Lets go of the idle voices that a busy moment left behind.
  void ClearMoreAudioAsset();

 private:
  AudioAsset CreateAudioAsset(float volume) const;
  AudioAsset& FreeVoice();

  Ref<Object> owner_;
  float spatialBlend_;
  AudioVolumes volumes_;
  int maxSFXAudioAssetNum_ = 10;
  std::map<int, AudioAsset> bgMusicDic_;
  std::vector<AudioAsset> sfxList_;
};

class Audio2DPlayer : public AudioPlayerBase {
 public:
  explicit Audio2DPlayer(Ref<Object> owner) : AudioPlayerBase(owner, /*spatialBlend=*/0, {}) {}
};

class Audio3DPlayer {
 public:
  /// The player on that object, made on first use.
  AudioPlayerBase& On(Ref<Object> owner);
  /// Those whose objects still exist; the others are dropped.
  std::vector<AudioPlayerBase>& All();
  void SetVolumes(AudioVolumes volumes);

 private:
  AudioVolumes volumes_;
  std::vector<AudioPlayerBase> players_;
};

}  // namespace mirvo
