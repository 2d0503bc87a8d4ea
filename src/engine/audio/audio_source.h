// Plays one clip at a time; an object may carry any number of sources. Whether it is playing follows from real time
// and the clip's length, so the time scale doesn't touch it and it is the same without a sound card.
#pragma once

#include <optional>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace mirvo {

class AudioSource : public Component {
 public:
  /// These two count from the next `Play` on.
  AudioClip clip;
  bool loop = false;
  /// From 0 to 1; may change while the clip plays.
  float volume = 1;
  /// At 0 the source is heard the same everywhere; at 1 it fades with its distance from the main camera.
  float spatialBlend = 0;

  /// Starts the clip over, after `delay` seconds of real time. Without a clip, or when not live, the source stops.
  void Play(float delay = 0);
  void Pause();
  /// Goes on from where `Pause` left off.
  void Resume();
  /// Also happens when the source is disabled or destroyed.
  void Stop();

  /// True during the delay too, and false while paused.
  bool IsPlaying() const;

  void Describe(Schema& schema) override;

 private:
  struct Playback {
    AudioClip clip;
    bool loop;
    double start;
    std::optional<double> pausedAt;
    std::optional<AudioDevice::Voice> voice;
  };

  void LateUpdate() override;
  void OnDisable() override { Stop(); }
  float HeardVolume() const;

  std::optional<Playback> playback_;
};

}  // namespace mirvo
