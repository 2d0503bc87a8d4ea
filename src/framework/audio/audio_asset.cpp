/*
 * Drives one audio source through a play state and at most one fade. The state changes as soon as
 * a pause or stop is asked for, while the source follows only when UpdateFade has brought it to
 * silence; FinishFadeOut then reads the state to choose between pausing and stopping. A change of
 * tune waits inside the fade-out, starts in silence and fades in after its delay. UpdateFade must
 * therefore be called regularly, or fades never end.
 */
#include "framework/audio/audio_asset.h"

#include "engine/core/logger.h"
#include "engine/core/math.h"
#include "framework/audio/clip_cache.h"

namespace mirvo {
namespace {

// A fade time of 0 is raised to this, because UpdateFade divides by it.
constexpr float kShortestFade = 0.000001f;
/// A tune comes in this many times as fast as it goes out.
constexpr float kFadeInSpeed = 2;

}  // namespace

AudioAsset::AudioAsset(Ref<AudioSource> source, float volume) : audioSource_(source), totleVolume_(volume) {
  audioSource_->volume = volume;
}

AudioPlayState AudioAsset::CheckState() {
  // Only Playing turns into Stop here, because a paused source is not playing either and must stay
  // resumable.
  if (playState_ == AudioPlayState::Playing && !audioSource_->IsPlaying()) playState_ = AudioPlayState::Stop;
  return playState_;
}

void AudioAsset::SetTotleVolume(float volume) {
  totleVolume_ = volume;
  // During a fade the volume is only capped: at 0.3 it stays for a target of 0.8, and drops to 0.2
  // for a target of 0.2.
  audioSource_->volume = fade_ ? std::min(audioSource_->volume, TargetVolume()) : TargetVolume();
}

void AudioAsset::Release() const { audioSource_->DestroyComponent(); }

void AudioAsset::PlayClip(AudioClip clip, bool loop, float volumeScale, float delay) {
  volumeScale_ = Clamp01(volumeScale);
  audioSource_->clip = clip;
  audioSource_->loop = loop;
  audioSource_->volume = TargetVolume();
  audioSource_->Play(delay);
  if (clip) playState_ = AudioPlayState::Playing;
}

void AudioAsset::PauseSFX(bool pause) {
  if (CheckState() == AudioPlayState::Stop) return;
  playState_ = pause ? AudioPlayState::Pause : AudioPlayState::Playing;
  pause ? audioSource_->Pause() : audioSource_->Resume();
}

void AudioAsset::PlayMusic(MusicRequest request) {
  // The latest wish wins: a tune that is still waiting for its turn never gets it.
  fade_.reset();
  const bool wasPlaying = std::exchange(playState_, AudioPlayState::Playing) == AudioPlayState::Playing;
  if (wasPlaying && request.name != assetName_) {
    AddFade(VolumeFadeStateType::FadeOut, request.fadeTime);
    fade_->next = std::move(request);
    return;
  }
  audioSource_->Resume();
  if (request.name != assetName_ || !audioSource_->IsPlaying()) StartMusic(request);
  AddFade(VolumeFadeStateType::FadeIn, request.fadeTime);
}

void AudioAsset::PauseMusic(bool pause, float fadeTime) {
  if (playState_ != (pause ? AudioPlayState::Playing : AudioPlayState::Pause)) return;
  AddFade(pause ? VolumeFadeStateType::FadeOut : VolumeFadeStateType::FadeIn, fadeTime);
  // Set after AddFade, which may start a waiting tune and thereby put the state back to Playing.
  playState_ = pause ? AudioPlayState::Pause : AudioPlayState::Playing;
  if (!pause) audioSource_->Resume();
}

void AudioAsset::StopMusic(float fadeTime) {
  if (playState_ == AudioPlayState::Stop) return;
  AddFade(VolumeFadeStateType::FadeOut, fadeTime);
  playState_ = AudioPlayState::Stop;
  Logger::Info("StopMusicControl Stop");
}

void AudioAsset::UpdateFade(float seconds) {
  if (!fade_) return;
  float& volume = audioSource_->volume;
  // With a target of 0.5 and a fade time of 2, a frame of 0.1 seconds gives 0.025: a full fade-out
  // takes 2 seconds, a full fade-in 1.
  const float step = seconds * TargetVolume() / fade_->fadeTime;
  switch (fade_->fadeState) {
    case VolumeFadeStateType::FadeOut:
      volume = std::max(volume - step, 0.0f);
      if (volume == 0) FinishFadeOut();
      break;
    case VolumeFadeStateType::Delay:
      fade_->delayTime -= seconds;
      if (fade_->delayTime <= 0) fade_->fadeState = VolumeFadeStateType::FadeIn;
      break;
    case VolumeFadeStateType::FadeIn:
      volume = std::min(volume + kFadeInSpeed * step, TargetVolume());
      if (volume == TargetVolume()) fade_.reset();
      break;
  }
}

void AudioAsset::StartMusic(const MusicRequest& request) {
  // When no clip is admitted, the old name and the old clip stay in place.
  const std::optional<AudioClip> clip = ClipCache::Admit(request.name, /*nowPlay=*/false);
  if (!clip) return;
  assetName_ = request.name;
  PlayClip(*clip, request.loop, request.volumeScale, request.delay);
}

void AudioAsset::AddFade(VolumeFadeStateType state, float fadeTime) {
  // A change of tune that is cut short still happens, so that the channel resumes with the right one.
  if (fade_ && fade_->next) FinishFadeOut();
  fade_ = {.fadeState = state, .fadeTime = std::max(fadeTime, kShortestFade)};
}

void AudioAsset::FinishFadeOut() {
  if (const std::optional<MusicRequest> next = std::exchange(fade_->next, std::nullopt)) {
    StartMusic(*next);
    // PlayClip has just set the target volume, so it is put back to 0 for the fade-in to climb
    // from.
    audioSource_->volume = 0;
    fade_->fadeState = VolumeFadeStateType::Delay;
    fade_->delayTime = next->delay;
    return;
  }
  fade_.reset();
  if (playState_ == AudioPlayState::Pause) {
    audioSource_->Pause();
  } else {
    Logger::Warn("StopMusicControl Stop fade CallBack");
    audioSource_->Stop();
  }
}

}  // namespace mirvo
