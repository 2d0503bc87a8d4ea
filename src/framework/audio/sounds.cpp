/*
 * Looks up a key's clip name in the audio table and passes it to AudioPlayManager. Music from here
 * shares one channel, so a new tune replaces the last.
 */
#include "framework/audio/sounds.h"

#include "framework/audio/audio_play_manager.h"

namespace mirvo {
namespace {

constexpr int kMusicChannel = 0;

const std::string& ClipName(AudioKey key) { return DataAudio::Instance->GetContentByKeyAndType(key, AudioType::name); }

}  // namespace

void PlaySound(AudioKey key) { AudioPlayManager::PlaySFX2D(ClipName(key)); }

void PlaySoundNow(AudioKey key) { AudioPlayManager::PlaySFX2D(ClipName(key), /*nowPlay=*/true); }

void PlayMusic(AudioKey key) { AudioPlayManager::PlayMusic2D(ClipName(key), kMusicChannel); }

}  // namespace mirvo
