// What makes sources heard, given to the engine as `Device::audio`. The engine only tells it things and never asks, so
// the game runs the same with any device or with none.
#pragma once

#include "engine/audio/audio_clip.h"

namespace mirvo {

class AudioDevice {
 public:
  /// One playing of a clip. A call about a voice that has ended does nothing.
  using Voice = int;

  virtual ~AudioDevice() = default;

  /// Volumes are from 0 to 1.
  virtual Voice Start(const AudioClipData& clip, bool loop, float volume) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void Stop(Voice voice) = 0;

  /// Holds all voices while the application is in the background.
  virtual void Suspend(bool suspended) = 0;
  /// At the end of every frame.
  virtual void Update() = 0;
};

}  // namespace mirvo
