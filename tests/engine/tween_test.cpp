/*
 * Checks easing functions, curves, paths and the tweens that use them to change objects over time.
 * Step advances the engine by a chosen number of seconds, so a test can stop inside a tween and
 * compare a value worked out by hand. Note makes callbacks that append to notes, which shows what
 * completed and in which order.
 */
#include "engine/tween/tween.h"

#include "engine/core/time.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/tween/curve.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kClose = 1e-3f;

class TweenTest : public EngineTest {
 protected:
  void Step(double seconds) { engine->Step(seconds, nullptr); }
  Callback<> Note(const std::string& text) {
    return Unowned([this, text] { notes.push_back(text); });
  }
  // Linear easing keeps the angle proportional to time, which the expected numbers rely on.
  Tween Turn(float degrees, float seconds) { return Tween::Rotate(object, degrees, seconds).Ease(Ease::Linear); }

  Ref<Object> object = Object::Create("Thing");
  std::vector<std::string> notes;
};

TEST(EaseTest, FollowsTheStandardCurves) {
  // Back and elastic curves leave the range 0 to 1, so results such as 1.0877 and -0.0997 must not
  // be clamped.
  const std::tuple<Ease, float, float> cases[] = {
      {Ease::InSine, 0.5f, 0.2929f},    {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutBack, 0.5f, 1.0877f},   {Ease::InOutBack, 0.25f, -0.0997f},  {Ease::OutElastic, 0.15f, 1.3536f},
      {Ease::OutBounce, 0.5f, 0.7656f}, {Ease::OutBounce, 0.95f, 0.9845f},   {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.75f, 0.96875f}};
  for (const auto& [ease, t, way] : cases) EXPECT_NEAR(Eased(ease, t), way, kClose) << EnumName(ease);
}

TEST(CurveTest, FollowsItsTangentsAndHoldsItsEnds) {
  EXPECT_NEAR(Curve::Linear().Evaluate(0.3f), 0.3f, kClose);
  // The keys are given latest first and still have to work. Slopes 0 at time 0 and 4 at time 2
  // reproduce the square of the time, so 1.5 gives 2.25.
  const Curve square({{2, 4, 4, 4}, {0, 0, 0, 0}});
  EXPECT_NEAR(square.Evaluate(1.5f), 2.25f, kClose);
  EXPECT_EQ(square.Evaluate(-1), 0);
  EXPECT_EQ(square.Evaluate(3), 4);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndTheLaterTweenWins) {
  // After 0.3 seconds the tween is 0.1 past its delay, half of its length. The default easing is
  // then at 0.75, and from the angle 10 set during the delay that gives 10 + 0.75 * 10 = 17.5.
  Tween::Rotate(object, 20, 0.2f).Delay(0.2f);
  Step(0.1);
  object->rotation = 10;
  Step(0.2);
  EXPECT_NEAR(object->rotation, 17.5f, kClose);
  Turn(-5, 0);
  Step(0.05);
  EXPECT_EQ(object->rotation, -5);
}

TEST_F(TweenTest, ASequenceCarriesLeftOverTimeAndKeepsItsOrder) {
  // Join starts with the turn, so the callback falls at 0.2 and the steps begin at 0.25. At 0.3
  // the first step is halfway from 10 to 20. At 0.4 the second is halfway back, and the outer
  // InQuad, used as this step has no easing of its own, gives 20 - 0.25 * 20 = 15.
  Tween::Sequence()
      .Append(Turn(10, 0.1f).OnComplete(Note("turned")))
      .Join(Tween::Scale(object, 2, 0.2f))
      .AppendCallback(Note("grown"))
      .AppendInterval(0.05f)
      .Append(Tween::RotateSteps(object, {{20, 0.1f, Ease::Linear}, {0, 0.1f}}).Ease(Ease::InQuad))
      .OnComplete(Note("done"));
  Step(0.3);
  EXPECT_THAT(notes, ElementsAre("turned", "grown"));
  EXPECT_EQ(object->scale, Vec2(2));
  EXPECT_NEAR(object->rotation, 15, kClose);
  Step(0.1);
  EXPECT_NEAR(object->rotation, 15, kClose);
  Step(0.05);
  EXPECT_EQ(object->rotation, 0);
  EXPECT_THAT(notes, ElementsAre("turned", "grown", "done"));
}

TEST_F(TweenTest, Loops) {
  // A step of 0.12 lies 0.02 into the second round: Restart is at 2, Yoyo on its way back at 8,
  // Incremental at 10 + 2. After four rounds Yoyo is back at 0 and Incremental at 40.
  const std::tuple<Loop, float, float> cases[] = {
      {Loop::Restart, 2, 10}, {Loop::Yoyo, 8, 0}, {Loop::Incremental, 12, 40}};
  for (const auto& [loop, inSecondRound, atEnd] : cases) {
    object->rotation = 0;
    const Tween tween = Turn(10, 0.1f).Loops(4, loop);
    Step(0.12);
    EXPECT_NEAR(object->rotation, inSecondRound, kClose);
    Step(0.3);
    EXPECT_NEAR(object->rotation, atEnd, kClose);
    EXPECT_FALSE(tween.IsRunning());
  }
  // A round of no length that repeats forever must not trap the engine within one frame.
  const Tween endless = Turn(1, 0).Loops(Tween::kEndless);
  RunFrames(3);
  EXPECT_TRUE(endless.IsRunning());
}

TEST_F(TweenTest, PathsAreTravelledAtConstantSpeed) {
  const Ref<Object> child = Object::Create("Child", object);
  object->SetScale(2);
  // The points are world positions, so the parent's scale must not distort them. The path is 1 + 3
  // = 4 long, and half of that ends at {1, 1}.
  Tween::MoveAlong(child, {{0, 0}, {1, 0}, {1, 3}}, 0.4f).Ease(Ease::Linear);
  Step(0.2);
  EXPECT_NEAR(Distance(child->Position(), {1, 1}), 0, kClose);

  const std::vector<Vec2> points{{1, 1}, {9, 1}, {10, 0}};
  const Path curve({0, 0}, points, PathShape::CatmullRom);
  EXPECT_GT(curve.At(0.5f).y, 1.1f);
  EXPECT_NEAR(Distance(curve.At(0), curve.At(0.02f)), Distance(curve.At(0.5f), curve.At(0.52f)), 0.01f);
  EXPECT_EQ(curve.At(1), points.back());
  EXPECT_EQ(Path({1, 2}, {}, PathShape::CatmullRom).At(0.5f), Vec2(1, 2));
}

TEST_F(TweenTest, KillingAnObjectsTweensTakesItsComponentsAndSequencesButNotItsChildren) {
  const Ref<Object> child = Object::Create("Child", object);
  Tween::Fade(object->Add<Image>(), 0, 0.1f).OnComplete(Note("image"));
  // This sequence begins with the child but also turns the object, so Kill has to stop it as a
  // whole, and the child's scale stays at 1.
  Tween::Scale(child, 2, 0.05f).Append(Turn(10, 0.05f)).OnComplete(Note("sequence"));
  Tween::Fade(child, 0, 0.1f).OnComplete(Note("child"));
  Tween::Kill(object);
  Step(0.2);
  EXPECT_THAT(notes, ElementsAre("child"));
  EXPECT_EQ(child->scale, Vec2(1));
}

TEST_F(TweenTest, GoesOnWhileInactiveAndDiesWithItsTarget) {
  const Tween tween = Turn(10, 0.2f).OnComplete(Note("done"));
  object->SetActive(false);
  Step(0.1);
  EXPECT_NEAR(object->rotation, 5, kClose);
  object->Destroy();
  RunSeconds(0.2);
  EXPECT_FALSE(tween.IsRunning());
  EXPECT_TRUE(notes.empty());
}

TEST_F(TweenTest, ACompletionMayKillStartAndThrow) {
  // The callback kills the waiting tween, starts a hundred more and throws, all while tweens are
  // being updated. The new ones wait for the next frame, so the angle is 1 first and 3 afterwards.
  Turn(1, -1).OnComplete({object, [this] {
                            Tween::Kill(object);
                            for (int count = 0; count < 100; ++count) Turn(3, 0);
                            throw std::runtime_error("broken");
                          }});
  Turn(2, 0).OnComplete(Note("killed"));
  RunFrames(1);
  EXPECT_EQ(object->rotation, 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
  RunFrames(1);
  EXPECT_EQ(object->rotation, 3);
  EXPECT_TRUE(notes.empty());
}

// Both parameters are taken by value because the coroutine outlives the call that starts it.
Routine AwaitThenNote(Tween tween, Callback<> note) {
  co_await tween;
  note();
}

TEST_F(TweenTest, OnlyRealTimeTweensRunWhileTimeStandsStillAndRoutinesAwaitThem) {
  const Ref<Component> runner = object->Add<Component>();
  Time::SetScale(0);
  runner->StartRoutine(AwaitThenNote(Turn(10, 0.1f), Note("game")));
  runner->StartRoutine(AwaitThenNote(Tween::Scale(object, 2, 0.1f).RealTime(), Note("real")));
  RunFrames(10);
  EXPECT_THAT(notes, ElementsAre("real"));
}

}  // namespace
}  // namespace mirvo
