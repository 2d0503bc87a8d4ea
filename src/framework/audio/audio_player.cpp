/*
 * Turns requests for music and effects into work for the audio sources on one object. Music keeps
 * one AudioAsset a channel, made on first use and held until ReleaseMusic. Effects borrow an idle
 * voice from a list that grows when none is idle, and ClearMoreAudioAsset shrinks it again.
 * Volumes reach existing sources through SetVolumes and new ones through CreateAudioAsset.
 * Audio3DPlayer keeps one such player an object and drops those whose object is gone.
 */
#include "framework/audio/audio_player.h"

#include "engine/scene/object.h"
#include "framework/audio/clip_cache.h"

namespace mirvo {
namespace {

constexpr int kFewestVoices = 5;
constexpr int kMostVoices = 100;

}  // namespace

void AudioPlayerBase::SetVolumes(AudioVolumes volumes) {
  volumes_ = volumes;
  for (auto& [channel, music] : bgMusicDic_) music.SetTotleVolume(volumes.musicVolume);
  for (AudioAsset& voice : sfxList_) voice.SetTotleVolume(volumes.sfxVolume);
}

// Changes only the limit; surplus voices stay until ClearMoreAudioAsset runs. A count of 3 becomes
// 5, and 200 becomes 100.
void AudioPlayerBase::SetMaxSFXAudioAssetNum(int count) {
  maxSFXAudioAssetNum_ = std::clamp(count, kFewestVoices, kMostVoices);
}

void AudioPlayerBase::PlayMusic(int channel, MusicRequest request) {
  // The check comes first because CreateAudioAsset adds a source to the object, which must not
  // happen for a channel that has one.
  if (!bgMusicDic_.contains(channel)) bgMusicDic_.emplace(channel, CreateAudioAsset(volumes_.musicVolume));
  bgMusicDic_.at(channel).PlayMusic(std::move(request));
}

void AudioPlayerBase::PauseMusic(std::optional<int> channel, bool pause, float fadeTime) {
  for (auto& [number, music] : bgMusicDic_) {
    if (!channel || channel == number) music.PauseMusic(pause, fadeTime);
  }
}

void AudioPlayerBase::StopMusic(std::optional<int> channel, float fadeTime) {
  for (auto& [number, music] : bgMusicDic_) {
    if (!channel || channel == number) music.StopMusic(fadeTime);
  }
}

void AudioPlayerBase::ReleaseMusic() {
  for (const auto& [channel, music] : bgMusicDic_) music.Release();
  bgMusicDic_.clear();
}

void AudioPlayerBase::PlaySFX(std::string_view name, bool nowPlay, float volumeScale) {
  // Admit may start the clip's repeat guard, so it is asked once, just before playing. A refused
  // clip takes no voice.
  if (const std::optional<AudioClip> clip = ClipCache::Admit(name, nowPlay)) {
    FreeVoice().PlayClip(*clip, /*loop=*/false, volumeScale, /*delay=*/0);
  }
}

void AudioPlayerBase::PauseSFXAll(bool pause) {
  for (AudioAsset& voice : sfxList_) voice.PauseSFX(pause);
}

void AudioPlayerBase::ReleaseSFX() {
  for (const AudioAsset& voice : sfxList_) voice.Release();
  sfxList_.clear();
}

void AudioPlayerBase::UpdateFade(float seconds) {
  for (auto& [channel, music] : bgMusicDic_) music.UpdateFade(seconds);
}

// Releases stopped voices from the front until the limit is met; voices in another state are left
// alone. With 13 voices, 2 of them stopped, and a limit of 10, 11 remain.
void AudioPlayerBase::ClearMoreAudioAsset() {
  for (auto voice = sfxList_.begin(); voice != sfxList_.end() && std::ssize(sfxList_) > maxSFXAudioAssetNum_;) {
    if (voice->CheckState() == AudioPlayState::Stop) {
      voice->Release();
      // The erase already yields the next voice, so only the other branch steps on.
      voice = sfxList_.erase(voice);
    } else {
      ++voice;
    }
  }
}

AudioAsset AudioPlayerBase::CreateAudioAsset(float volume) const {
  const Ref<AudioSource> source = owner_->Add<AudioSource>();
  source->spatialBlend = spatialBlend_;
  return {source, volume};
}

// The reference holds only until the list next grows or shrinks, so use it at once.
AudioAsset& AudioPlayerBase::FreeVoice() {
  for (AudioAsset& voice : sfxList_) {
    if (voice.CheckState() == AudioPlayState::Stop) return voice;
  }
  return sfxList_.emplace_back(CreateAudioAsset(volumes_.sfxVolume));
}

AudioPlayerBase& Audio3DPlayer::On(Ref<Object> owner) {
  for (AudioPlayerBase& player : All()) {
    if (player.Owner() == owner) return player;
  }
  return players_.emplace_back(owner, /*spatialBlend=*/1.0f, volumes_);
}

// Erasing or adding players moves them in the vector, so don't keep a reference from On or All
// across another call.
std::vector<AudioPlayerBase>& Audio3DPlayer::All() {
  std::erase_if(players_, [](const AudioPlayerBase& player) { return !player.Owner(); });
  return players_;
}

void Audio3DPlayer::SetVolumes(AudioVolumes volumes) {
  volumes_ = volumes;
  for (AudioPlayerBase& player : All()) player.SetVolumes(volumes);
}

}  // namespace mirvo
