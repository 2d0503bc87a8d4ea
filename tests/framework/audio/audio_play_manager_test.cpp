/*
 * Plays tunes and effects through the audio manager and reads the result from the audio sources it
 * creates. The volume of a source is a product of the total volume, that of its kind and its own,
 * and fades move it over time, so the tests run frames before they look. Effects take sources from
 * a shared pool, whose size shows whether a sound was refused, given a new source or given a used
 * one.
 */
#include "framework/audio/audio_play_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using Audio = AudioPlayManager;

constexpr std::string_view kHubTune = "bg_music_level";
constexpr std::string_view kLevelTune = "bg_music_game1";

class AudioPlayManagerTest : public EngineTest {
 protected:
  static std::vector<Ref<AudioSource>> Sources() { return Audio::Instance->object->GetAllInChildren<AudioSource>(); }

  // Call this before any effect is played, so that the first source is the tune's.
  static Ref<AudioSource> StartHubTune() {
    Audio::PlayMusic2D(kHubTune, 0);
    return Sources().front();
  }

  static bool Plays(Ref<AudioSource> source, std::string_view name) {
    return source->IsPlaying() && source->clip == AudioClip::Find(fmt::format("Audio/{}", name));
  }
};

TEST_F(AudioPlayManagerTest, VolumesReachWhatIsPlayingAndLastOnlyOnceSaved) {
  const Ref<AudioSource> music = StartHubTune();
  Audio::PlaySFX2D("test_loop", false, 0.5f);
  RunFrames(1);
  EXPECT_EQ(music->volume, 0.5f);
  EXPECT_EQ(Sources()[1]->volume, 0.5f);

  Audio::SetTotleVolume(0.5f);
  Audio::SetMusicVolume(7);
  Audio::SetSFXVolume(0.5f);
  // The 7 is cut to 1 and music has a factor of 0.5 of its own, which makes 0.5 * 1 * 0.5. The
  // effect below has 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_EQ(music->volume, 0.25f);
  EXPECT_EQ(Sources()[1]->volume, 0.125f);

  Audio::SaveVolume();
  // Comes after the save, so the restart must bring back the volume from before it.
  Audio::SetMusicVolume(0);
  Restart();
  EXPECT_EQ(StartHubTune()->volume, 0.25f);
  EXPECT_EQ(Audio::SFXVolume(), 0.5f);
}

TEST_F(AudioPlayManagerTest, TheRepeatGuardRunsOnRealTimeAndNowPlayGoesRoundIt) {
  Time::SetScale(0);
  Audio::PlaySFX2D("test_loop");
  RunSeconds(0.3);
  Audio::PlaySFX2D("test_loop");
  // The repeat after 0.3 seconds was refused. One frame later a plain call gets through, although
  // scaled time has stood still throughout.
  EXPECT_EQ(Sources().size(), 1u);
  Audio::PlaySFX2D("test_loop", /*nowPlay=*/true);
  EXPECT_EQ(Sources().size(), 2u);
  RunFrames(1);
  Audio::PlaySFX2D("test_loop");
  EXPECT_EQ(Sources().size(), 3u);
}

TEST_F(AudioPlayManagerTest, VoicesAreReusedAndTrimmedButNeverWhileInUse) {
  for (int count = 0; count < 12; ++count) Audio::PlaySFX2D("test_loop", true);
  Audio::PauseSFXAll2D(true);
  RunSeconds(5);
  // Paused voices count as in use and are not trimmed, however long the pause. Once all twelve
  // have ended, the next effect cuts the pool to ten and plays on one of those.
  EXPECT_EQ(Sources().size(), 12u);
  Audio::PauseSFXAll2D(false);
  EXPECT_TRUE(Sources().back()->IsPlaying());
  RunSeconds(6);
  Audio::PlaySFX2D("test_loop");
  EXPECT_EQ(Sources().size(), 10u);
}

TEST_F(AudioPlayManagerTest, AMissingClipIsReportedOnce) {
  Audio::PlaySFX2D("nothing", true);
  // Skips the repeat guard, so the single error is not owed to a refused call.
  Audio::PlaySFX2D("nothing", true);
  EXPECT_THAT(TakeErrors(), ElementsAre("Can not find AudioClip:nothing"));
}

TEST_F(AudioPlayManagerTest, ANewTuneFadesTheOldOneOutAndComesInFromSilence) {
  const Ref<AudioSource> music = StartHubTune();
  Audio::PlayMusic2D(kLevelTune, 0);
  RunSeconds(0.25);
  EXPECT_TRUE(Plays(music, kHubTune));
  // Half of the volume is gone after 0.25 seconds, so fading out takes 0.5. The new tune rises in
  // half that time.
  EXPECT_NEAR(music->volume, 0.25, 0.001);
  for (int frame = 0; frame < 16 && Plays(music, kHubTune); ++frame) RunFrames(1);
  EXPECT_TRUE(Plays(music, kLevelTune));
  EXPECT_EQ(music->volume, 0);
  RunSeconds(0.25 + 2 * kFrame);
  EXPECT_EQ(music->volume, 0.5f);
}

TEST_F(AudioPlayManagerTest, TheTuneThatIsOnIsNotStartedOver) {
  Audio::PlayMusic2D("test_loop", 0, 1, /*loop=*/false);
  RunSeconds(1.5);
  Audio::PlayMusic2D("test_loop", 0, 1, /*loop=*/false);
  RunSeconds(0.6);
  // The second call left the tune alone, so it ends 2.1 seconds after its start; started over, it
  // would be only 0.6 seconds in.
  EXPECT_FALSE(Sources().front()->IsPlaying());
}

TEST_F(AudioPlayManagerTest, AChangeOfTuneMayBeTakenBackOrMutedHalfWay) {
  const Ref<AudioSource> music = StartHubTune();
  Audio::PlayMusic2D(kLevelTune, 0);
  RunSeconds(0.2);
  Audio::PlayMusic2D(kHubTune, 0);
  RunSeconds(1);
  EXPECT_TRUE(Plays(music, kHubTune));
  EXPECT_EQ(music->volume, 0.5f);

  Audio::PlayMusic2D(kLevelTune, 0);
  RunSeconds(0.2);
  // The change of tune still completes, but its fade in must not bring the volume back.
  Audio::SetMusicVolume(0);
  RunSeconds(1);
  EXPECT_TRUE(Plays(music, kLevelTune));
  EXPECT_EQ(music->volume, 0);
}

TEST_F(AudioPlayManagerTest, PositionalMusicPausesStopsAndGoesWithItsObject) {
  const Ref<Object> owner = Object::Create("Radio");
  Audio::PlayMusic3D(owner, kHubTune);
  const Ref<AudioSource> music = owner->Get<AudioSource>();
  EXPECT_EQ(music->spatialBlend, 1);

  const auto expectAfterFade = [&](bool heard) {
    // Longer than the fade of 0.5 seconds.
    RunSeconds(0.6);
    EXPECT_EQ(music->IsPlaying(), heard);
    EXPECT_EQ(music->volume, heard ? 0.5f : 0);
  };
  Audio::PauseMusicAll3D(true);
  expectAfterFade(false);
  // One object's music can be resumed alone, even if the pause was for all.
  Audio::PauseMusic3D(owner, 0, false);
  expectAfterFade(true);
  Audio::StopMusicOneAll3D(owner);
  expectAfterFade(false);
  Audio::PlayMusic3D(owner, kHubTune);
  // Still looks at the first source, so playing after a stop must use that one again.
  expectAfterFade(true);

  // In the middle of a fade, which must not touch the source again.
  Audio::StopMusicAll3D();
  owner->Destroy();
  RunSeconds(1);
}

}  // namespace
}  // namespace mirvo
