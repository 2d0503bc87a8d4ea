/*
 * Plays the sound of each AudioKey and checks that its clip exists and has a plausible length, at
 * least 40 seconds for a tune and at most 4 for an effect.
 */
#include "framework/audio/sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "framework/audio/audio_play_manager.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using SoundsTest = EngineTest;

TEST_F(SoundsTest, EveryKeyHasAClipOfAFittingLength) {
  const std::array tunes{AudioKey::bg_music_level, AudioKey::bg_music_game1, AudioKey::bg_music_game2,
                         AudioKey::merrychristmas};
  for (int index = 0; index < EnumCount<AudioKey>(); ++index) {
    const auto key = static_cast<AudioKey>(index);
    SCOPED_TRACE(EnumName(key));
    PlaySoundNow(key);
    // No frame runs between the keys, so the newest source belongs to this one.
    const AudioClip clip = AudioPlayManager::Instance->object->GetAllInChildren<AudioSource>().back()->clip;
    ASSERT_TRUE(clip);
    if (std::ranges::count(tunes, key)) {
      EXPECT_GE(clip->seconds, 40);
    } else {
      EXPECT_LE(clip->seconds, 4);
    }
  }
}

}  // namespace
}  // namespace mirvo
