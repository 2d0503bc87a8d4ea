// The sound card, through SDL_mixer. Every voice gets a channel of its own, and starts at the end of the first frame in
// which its clip, decoded on another thread, is ready.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"

namespace mirvo {

/// Null, after a warning in the log, when the computer has no sound. There is one at a time.
std::shared_ptr<AudioDevice> OpenMixer();

}  // namespace mirvo
