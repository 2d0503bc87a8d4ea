/*
 * Runs an emitter for set times and judges it by the quads it draws. Timing tests count the live
 * particles, and motion tests compare positions with worked-out values. The expectations rest on a
 * default particle life of one second. The last test reads number ranges from text.
 */
#include "engine/render/particle_emitter.h"

#include "engine/core/random.h"
#include "support/render_test.h"

namespace mirvo {
namespace {

class ParticleTest : public RenderTest {
 protected:
  std::size_t AliveAfter(double seconds) {
    RunSeconds(seconds);
    DrawWorld(list);
    return list.vertices.size() / 4;
  }

  Ref<ParticleEmitter> emitter = Show<ParticleEmitter>();
};

TEST_F(ParticleTest, BurstComesOnceAfterItsDelayAndAgainWhenReused) {
  emitter->count = 7;
  emitter->delay = 0.5f;
  EXPECT_EQ(AliveAfter(0.4), 0u);
  EXPECT_EQ(AliveAfter(0.2), 7u);
  EXPECT_EQ(AliveAfter(1), 0u);
  EXPECT_FALSE(emitter->IsPlaying());
  emitter->object->SetActive(false);
  // Reactivation starts the emitter afresh, delay included.
  emitter->object->SetActive(true);
  EXPECT_EQ(AliveAfter(0.6), 7u);
}

TEST_F(ParticleTest, PrewarmedStreamIsFullAtOnceAndDrainsWhenStopped) {
  emitter->rate = 10;
  emitter->loop = emitter->prewarm = true;
  // Ten a second, each living one second, make ten alive from the start.
  EXPECT_EQ(AliveAfter(0.05), 10u);
  EXPECT_EQ(AliveAfter(5), 10u);
  emitter->Stop();
  EXPECT_EQ(AliveAfter(0.5), 5u);
  EXPECT_EQ(AliveAfter(0.6), 0u);
}

TEST_F(ParticleTest, FliesInReferencePixelsInTheWorldAndOnACanvasAndDrawsNoRandomNumbers) {
  emitter->count = 1;
  emitter->direction = 0;
  emitter->speed = {200, 200};
  emitter->gravity = 800;
  RunSeconds(0.5);
  // A copy of the generator; if drawing took a number, the comparison at the end would differ.
  Random untouched = Random::Decoration();
  // In 0.5 s the particle goes 200 * 0.5 = 100 to the right and falls 800 * 0.25 / 2 = 100.
  EXPECT_THAT(Drawn().Center(), IsAt(kMiddle + Vec2{100, 100}));
  emitter->object->SetParent(Make<Canvas>()->object);
  emitter->drag = 2;
  // No frame has run since drag was set, so the position follows from the age: x is 200 * (1 -
  // e^-1) / 2 = 63.212.
  EXPECT_THAT(Drawn().Center(), IsAt(kMiddle + Vec2{63.212f, 73.576f}));
  EXPECT_THAT(Drawn().Size(), IsAt(Vec2(32, 32)));
  EXPECT_EQ(Random::Decoration().Next(), untouched.Next());
}

TEST_F(ParticleTest, TrailStaysWhereTheEmitterHasBeen) {
  emitter->worldSpace = emitter->loop = true;
  emitter->rate = 100;
  for (int frame = 0; frame < 120; ++frame) {
    emitter->object->anchoredPosition.x += 1.0f / 60;
    RunFrames(1);
  }
  // The emitter moves 200 pixels in two seconds. The oldest live particle was left at about 100,
  // and 16 is half a particle's size.
  EXPECT_NEAR(Drawn().min.x, kMiddle.x + 100 - 16, 2);
  EXPECT_NEAR(Drawn().max.x, kMiddle.x + 200 + 16, 2);
}

TEST(RangeTest, ReadsOneNumberOrTwoInOrder) {
  Range range;
  ParseField("-1.5..2", range);
  EXPECT_EQ(Vec2(range.min, range.max), Vec2(-1.5f, 2));
  ParseField("3", range);
  EXPECT_EQ(Vec2(range.min, range.max), Vec2(3, 3));
  for (const char* bad : {"2..1", "1..", ""}) EXPECT_THROW(ParseField(bad, range), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace mirvo
