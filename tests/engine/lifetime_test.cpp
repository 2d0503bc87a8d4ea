// What must hold when an object is taken away from inside one of its own calls. Worth most under the sanitizers.
#include "engine/assets/template.h"
#include "engine/core/per_run.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::Values;

// Names whose call Strike runs in: a resumed routine, a tween's completion, a click handler, or
// the test body itself.
MIRVO_ENUM(Trigger, Routine, Tween, Click, Outside);
MIRVO_ENUM(Fate, Destroyed, ParentDestroyed, Deactivated, SceneUnloaded);

// The log is kept outside the component, so it can still be read once the victim is gone.
struct Aftermath : std::vector<std::string> {};

/// A button that always has a routine, a tween and a sequence pending.
struct TestVictim : Component {
  static constexpr float kSoon = 0.1f;
  // Must stay well above kSoon, so that the pending work is still pending when Strike comes.
  static constexpr float kLater = 0.5f;

  Fate fate = Fate::Destroyed;

  /// Uses the object, so that a late call shows.
  void Note(const std::string& event) const { PerRun<Aftermath>().push_back(object->name + " " + event); }

  void Strike() {
    switch (fate) {
      case Fate::Destroyed: object->Destroy(); break;
      case Fate::ParentDestroyed: object->Parent()->Destroy(); break;
      case Fate::Deactivated: object->SetActive(false); break;
      case Fate::SceneUnloaded: Scenes::Load("Empty"); break;
    }
    // Runs in the same call that took the object away, so the component and its object must stay
    // readable until that call returns.
    Note("struck");
  }

  Routine StrikeSoon() {
    co_await Seconds(kSoon);
    Strike();
    // A routine whose object was struck must end at this wait; "went on" is in neither expected
    // list.
    co_await NextFrame();
    Note("went on");
  }

  Routine Linger() {
    co_await Tween::Rotate(object, 1, kLater);
    Note("routine");
  }

  void Start() override {
    StartRoutine(Linger());
    Tween::Fade(object, 0.9f, kLater).OnComplete({this, [this] { Note("tween"); }});
    // Due at 1 s, after the tween at 0.5 s, which fixes the order of the two notes in the
    // Deactivated case.
    Tween::Sequence().AppendInterval(2 * kLater).AppendCallback({this, [this] { Note("sequence"); }});
  }

  void Describe(Schema& schema) override { MIRVO_HANDLERS(Strike); }
};
MIRVO_COMPONENT(TestVictim);

class LifetimeTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<Trigger, Fate>> {
 protected:
  LifetimeTest() {
    WriteResource("Scenes/Empty.xml", "<Object/>");
    WriteResource("Scenes/Stage.xml", R"(<Object>
        <Camera/>
        <Canvas><Button name="Victim" script="TestVictim" size="300" click="Strike"/></Canvas>
      </Object>)");
    engine->Boot("Stage");
  }
};

TEST_P(LifetimeTest, TheCallFinishesAndNothingReachesTheObjectAfterwards) {
  const auto [trigger, fate] = GetParam();
  const Ref<TestVictim> victim = Object::FindComponent<TestVictim>();
  victim->fate = fate;
  const Vec2 middle = Screen::Size() / 2.0f;
  // The pointer goes down in every case. Click releases it as the trigger; the other cases release
  // it after the strike, when the pressed button is gone or inactive and must not be struck again.
  Input::PostPointerDown(middle);
  RunFrames(2);

  switch (trigger) {
    case Trigger::Routine: victim->StartRoutine(victim->StrikeSoon()); break;
    case Trigger::Tween:
      Tween::MoveLocalX(victim->object, 1, TestVictim::kSoon).OnComplete({victim, &TestVictim::Strike});
      break;
    case Trigger::Click: Input::PostPointerUp(middle); break;
    case Trigger::Outside: victim->Strike(); break;
  }
  RunSeconds(2 * TestVictim::kSoon);
  if (trigger != Trigger::Click) Input::PostPointerUp(middle);
  // Another 1.5 s takes the clock past the sequence's 1 s, so a callback that wrongly survived
  // would have left its note by now.
  RunSeconds(3 * TestVictim::kLater);

  // The Ref itself turns false when its component is destroyed; a deactivated victim stays
  // reachable.
  EXPECT_EQ(bool(victim), fate == Fate::Deactivated);
  if (fate == Fate::Deactivated) {
    // Tweens go on while their target is inactive.
    EXPECT_THAT(PerRun<Aftermath>(), ElementsAre("Victim struck", "Victim tween", "Victim sequence"));
  } else {
    EXPECT_THAT(PerRun<Aftermath>(), ElementsAre("Victim struck"));
  }
}

INSTANTIATE_TEST_SUITE_P(, LifetimeTest,
                         ::testing::Combine(Values(Trigger::Routine, Trigger::Tween, Trigger::Click, Trigger::Outside),
                                            Values(Fate::Destroyed, Fate::ParentDestroyed, Fate::Deactivated,
                                                   Fate::SceneUnloaded)),
                         [](const auto& test) {
                           // Gives names such as "Routine_Destroyed".
                           return fmt::format("{}_{}", EnumName(std::get<Trigger>(test.param)),
                                              EnumName(std::get<Fate>(test.param)));
                         });

}  // namespace
}  // namespace mirvo
