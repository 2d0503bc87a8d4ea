/*
 * Checks when routines resume and what ends them. An Actor's routines record the frame number at
 * each step, so a test can compare the whole course with a list of frames. The tests cover the
 * kinds of wait, exceptions through nested routines, stopping from within, and the end of the
 * owner or subject.
 */
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;

struct Actor : Component {
  /// The frames in which the routines got on.
  std::vector<int> marks;
  RoutineHandle handle;
  bool go = false;

  void Mark() { marks.push_back(static_cast<int>(Time::Frame())); }

  Routine EveryWait() {
    Mark();
    co_await NextFrame();
    Mark();
    co_await EndOfFrame();
    Mark();
    co_await Seconds(0.5f);
    Mark();
    co_await RealSeconds(0.5f);
    Mark();
    co_await Until([this] { return go; });
    Mark();
    co_await Until([this] { return go; });
    Mark();
  }

  Routine Tick(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      co_await NextFrame();
      Mark();
    }
  }

  Routine Fail() {
    co_await Tick(1);
    throw std::runtime_error("tripped");
  }

  Routine CatchOnce() {
    // A nested routine that finishes without waiting must hand control straight back.
    co_await Tick(0);
    try {
      co_await Fail();
    } catch (const std::runtime_error&) {
      marks.push_back(-1);
    }
    co_await Fail();
    Mark();
  }

  Routine StopItself() {
    co_await NextFrame();
    handle.Stop();
    // Still runs after Stop, which takes effect at the next wait; the Tick after it must not add a
    // second mark.
    Mark();
    co_await Tick(1);
  }

  // The coroutine holds the token, so the token's use count shows when the coroutine is destroyed.
  Routine Hold(std::shared_ptr<int> /*token*/) { co_await Tick(100); }
};

class RoutineTest : public EngineTest {
 protected:
  const Ref<Actor> actor = Object::Create("Actor")->Add<Actor>();
};

TEST_F(RoutineTest, EachWaitEndsInItsFrame) {
  Time::SetScale(2);
  const RoutineHandle handle = actor->StartRoutine(actor->EveryWait());
  RunFrames(59);
  EXPECT_TRUE(handle.IsRunning());
  actor->go = true;
  RunFrames(1);
  // At scale 2, Seconds(0.5) takes 15 frames (1 to 16) and RealSeconds(0.5) takes 30 (16 to 46).
  // The flag set after frame 59 is seen in frame 60, where the second Until, already true, passes
  // at once.
  EXPECT_THAT(actor->marks, ElementsAre(0, 1, 1, 16, 46, 60, 60));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AnExceptionClimbsTheNestedRoutinesAndEndsOnlyThose) {
  const Ref<Actor> other = actor->object->Add<Actor>();
  actor->StartRoutine(actor->CatchOnce());
  other->StartRoutine(other->Tick(3));
  RunFrames(5);
  // The first failure is caught in frame 1; the second leaves the outermost routine in frame 2 and
  // is reported.
  EXPECT_THAT(actor->marks, ElementsAre(1, -1, 2));
  EXPECT_THAT(other->marks, ElementsAre(1, 2, 3));
  EXPECT_THAT(TakeErrors(), ElementsAre("tripped"));
}

TEST_F(RoutineTest, OneThatStopsItselfRunsToItsNextWait) {
  actor->handle = actor->StartRoutine(actor->StopItself());
  RunFrames(3);
  EXPECT_THAT(actor->marks, ElementsAre(1));
}

TEST_F(RoutineTest, OutlastsDisablingButNotDeactivation) {
  const auto token = std::make_shared<int>();
  actor->StartRoutine(actor->Hold(token));
  actor->SetEnabled(false);
  RunFrames(1);
  actor->object->SetActive(false);
  // No frame has run since the deactivation, so the coroutine must be destroyed at once, leaving
  // the test's own reference.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_FALSE(actor->StartRoutine(actor->Tick(1)).IsRunning());
  actor->object->SetActive(true);
  RunFrames(2);
  EXPECT_THAT(actor->marks, ElementsAre(1));
}

TEST_F(RoutineTest, EndsWithItsSubjectWhoeverRunsIt) {
  const Ref<Actor> subject = Object::Create("Subject")->Add<Actor>();
  // The coroutine uses the subject's members but is run by the actor, so the subject's end has to
  // stop it too.
  const RoutineHandle handle = actor->StartRoutine(subject->Tick(100));
  subject->object->Destroy();
  RunFrames(2);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace mirvo
