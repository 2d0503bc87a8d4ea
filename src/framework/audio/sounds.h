// How the game plays its sounds: by key, through the audio table, at full volume.
#pragma once

#include "config/audio_table.h"

namespace mirvo {

/// Dropped when the same sound was played a moment ago.
void PlaySound(AudioKey key);
/// Never dropped.
void PlaySoundNow(AudioKey key);
/// Loops the tune, after fading out the one before it.
void PlayMusic(AudioKey key);

}  // namespace mirvo
