#include "engine/audio/audio_source.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

AudioDevice* Speakers() { return Application::ThisDevice().audio.get(); }

}  // namespace

MIRVO_COMPONENT(AudioSource);

void AudioSource::Describe(Schema& schema) { MIRVO_FIELDS(clip, loop, volume, spatialBlend); }

void AudioSource::Play(float delay) {
  Stop();
  if (clip && IsLive()) playback_ = {.clip = clip, .loop = loop, .start = Time::RealNow() + std::max(delay, 0.0f)};
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  playback_->pausedAt = Time::RealNow();
  if (playback_->voice) Speakers()->SetPaused(*playback_->voice, true);
}

void AudioSource::Resume() {
  if (!playback_ || !playback_->pausedAt) return;
  playback_->start += Time::RealNow() - *playback_->pausedAt;
  playback_->pausedAt.reset();
  if (playback_->voice) Speakers()->SetPaused(*playback_->voice, false);
}

void AudioSource::Stop() {
  // The device is a little behind us, so a voice that has had its time is left to ring out.
  if (playback_ && playback_->voice && (IsPlaying() || playback_->pausedAt)) Speakers()->Stop(*playback_->voice);
  playback_.reset();
}

bool AudioSource::IsPlaying() const {
  if (!playback_ || playback_->pausedAt) return false;
  return playback_->loop || !Time::RealReached(playback_->start + playback_->clip->seconds);
}

// The voice starts here rather than in `Play`, so that it has a volume that was set later in the same frame.
void AudioSource::LateUpdate() {
  if (!Speakers() || !playback_ || playback_->pausedAt || !Time::RealReached(playback_->start)) return;
  if (!playback_->voice) {
    playback_->voice = Speakers()->Start(*playback_->clip, playback_->loop, HeardVolume());
  } else if (IsPlaying()) {
    Speakers()->SetVolume(*playback_->voice, HeardVolume());
  }
}

float AudioSource::HeardVolume() const {
  const Ref<Camera> listener = spatialBlend > 0 ? Camera::Main() : nullptr;
  const float distance = listener ? Distance(object->Position(), listener->object->Position()) : 0;
  return Clamp01(volume) * Lerp(1.0f, 1 / std::max(distance, 1.0f), Clamp01(spatialBlend));
}

}  // namespace mirvo
