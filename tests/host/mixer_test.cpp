/*
 * Opens the mixer on a chosen SDL audio driver and checks its voices against SDL_mixer's own
 * channel counts, with no sound card needed.
 */
#include "host/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <thread>

#include "support/engine_test.h"

namespace mirvo {
namespace {

class MixerTest : public EngineTest {
 protected:
  static std::shared_ptr<AudioDevice> OpenWith(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    return OpenMixer();
  }
};

TEST_F(MixerTest, IsAbsentWithoutASoundCard) { EXPECT_FALSE(OpenWith("no-such-driver")); }

TEST_F(MixerTest, PlaysAnyNumberOfVoicesAndKeepsTheirPausesThroughASuspension) {
  // More than the 8 channels that SDL_mixer opens with by default.
  constexpr int kVoices = 40;
  constexpr int kAllChannels = -1;
  const auto mixer = OpenWith("dummy");
  ASSERT_TRUE(mixer);
  std::vector<AudioDevice::Voice> voices(kVoices);
  for (auto& voice : voices) voice = mixer->Start(*AudioClip::Find("Audio/test_loop"), /*loop=*/true, 1);
  // Updates until a first channel plays, letting other threads run in between. One more update
  // must then bring in all 40.
  for (; Mix_Playing(kAllChannels) == 0; std::this_thread::yield()) mixer->Update();
  mixer->Update();
  EXPECT_EQ(Mix_Playing(kAllChannels), kVoices);

  mixer->Stop(voices[0]);
  mixer->SetPaused(voices[1], true);
  mixer->Suspend(true);
  // The stopped voice no longer counts, which leaves 39. After the suspension just the voice
  // paused by itself stays paused.
  EXPECT_EQ(Mix_Paused(kAllChannels), kVoices - 1);
  mixer->Suspend(false);
  EXPECT_EQ(Mix_Paused(kAllChannels), 1);
}

}  // namespace
}  // namespace mirvo
