/*
 * Checks how long a source counts as playing, and what it tells the audio device meanwhile. The
 * first test asks only the source. The second puts in a fake device that writes each start, pause
 * and stop into one list, so that their order can be compared at the end.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;

class FakeSpeakers : public AudioDevice {
 public:
  Voice Start(const AudioClipData&, bool loop, float heard) override {
    calls.push_back(fmt::format("{} {}", loop ? "loop" : "play", heard));
    // One number does for every voice, because the test has a single source.
    return 0;
  }
  void SetVolume(Voice, float heard) override { volume = heard; }
  void SetPaused(Voice, bool paused) override { calls.emplace_back(paused ? "pause" : "resume"); }
  void Stop(Voice) override { calls.emplace_back("stop"); }
  void Suspend(bool suspended) override { calls.emplace_back(suspended ? "suspend" : "wake"); }
  void Update() override {}

  std::vector<std::string> calls;
  float volume = 0;
};

class AudioSourceTest : public EngineTest {
 protected:
  /// Its clip lasts two seconds.
  static Ref<AudioSource> MakeSource() {
    const Ref<AudioSource> source = Object::Create("Sound")->Add<AudioSource>();
    source->clip = AudioClip::Find("Audio/test_loop");
    return source;
  }
};

// Delay and clip make 0.5 + 2 = 2.5 seconds: one passes before the pause and 1.5 after it, and the
// five between don't count. The time scale of zero must not hold the source up.
TEST_F(AudioSourceTest, PlaysForItsDelayAndLengthInRealTimeNotCountingPauses) {
  const Ref<AudioSource> source = MakeSource();
  Time::SetScale(0);
  source->Play(0.5f);
  EXPECT_TRUE(source->IsPlaying());
  RunSeconds(1);
  source->Pause();
  RunSeconds(5);
  EXPECT_FALSE(source->IsPlaying());
  source->Resume();
  RunSeconds(1.5 - kFrame);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());

  source->clip = AudioClip::Find("Audio/missing");
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TellsTheDevice) {
  const auto speakers = std::make_shared<FakeSpeakers>();
  device.audio = speakers;
  Restart();
  const Ref<AudioSource> source = MakeSource();

  // The volume changes during the delay, so the device first hears of the clip after one second,
  // already at 0.5. The clip then runs out by itself, which sends no "stop".
  source->Play(1);
  source->volume = 0.5f;
  RunSeconds(0.9);
  EXPECT_THAT(speakers->calls, ::testing::IsEmpty());
  RunSeconds(3);

  source->loop = true;
  source->Play();
  // Five seconds outlast the two-second clip, yet a loop is started only once.
  RunSeconds(5);
  source->volume = 0.25f;
  RunFrames(1);
  EXPECT_EQ(speakers->volume, 0.25f);
  source->Pause();
  source->Resume();
  // Pausing the engine suspends the device as a whole and sends no "pause" for the voice.
  engine->SetPaused(true);
  engine->SetPaused(false);
  source->DestroyComponent();
  RunFrames(1);
  EXPECT_THAT(speakers->calls, ElementsAre("play 0.5", "loop 0.5", "pause", "resume", "suspend", "wake", "stop"));
}

}  // namespace
}  // namespace mirvo
