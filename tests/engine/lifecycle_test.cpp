/*
 * Records the calls that components get as objects are made, switched, destroyed and carried from
 * scene to scene, and compares their order. TestWitness writes each call into a diary kept for the
 * run, and Events takes out what has gathered since it was last asked. Some effects come at once
 * and others wait for the next frame, so where a test runs its frames matters as much as what it
 * calls.
 */
#include "engine/assets/template.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/scene/schema.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// PerRun is asked by type, so the diary has one of its own.
struct Diary : std::vector<std::string> {};

/// Writes its events into the diary, and throws from the one named `failIn`.
struct TestWitness : Component {
  std::string failIn;
  bool notesFrames = false;
  int fixedSteps = 0;

  void Note(const std::string& event) const {
    // The entry comes before the throw, so a failing call still shows in the diary.
    PerRun<Diary>().push_back(object->name + "." + event);
    if (event == failIn) throw std::runtime_error("failed in " + event);
  }
  void NoteFrame(const std::string& event) const {
    // Off unless asked for, or every frame would fill the diary of tests that look at other
    // events.
    if (notesFrames) Note(event);
  }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("Enable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { NoteFrame("Update"); }
  void LateUpdate() override { NoteFrame("Late"); }
  void OnDisable() override { Note("Disable"); }
  void OnDestroy() override { Note("Destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
  // The fields can then be set as template attributes, and Note can be called by name in a host
  // message.
  void Describe(Schema& schema) override {
    MIRVO_FIELDS(failIn, notesFrames);
    MIRVO_HANDLERS(Note);
  }
};
MIRVO_COMPONENT(TestWitness);

class LifecycleTest : public EngineTest {
 protected:
  // Taking the diary leaves an empty one behind, so each check sees only what is new.
  static std::string Events() { return Join(std::exchange(PerRun<Diary>(), {}), " "); }

  /// A started witness whose events so far are forgotten.
  Ref<TestWitness> Settled(const std::string& name) {
    const Ref<TestWitness> witness = Object::Create(name)->Add<TestWitness>();
    RunFrames(1);
    Events();
    return witness;
  }
};

TEST_F(LifecycleTest, EventsComeInOrderAndAFailureEndsOnlyItsCall) {
  WriteResource("A.xml", R"(<TestWitness notesFrames="true" failIn="Start">
      <TestWitness name="B" notesFrames="true"/>
      <TestWitness name="Asleep" active="false"/>
    </TestWitness>)");
  const Ref<Object> root = Spawn("A");
  // The whole tree wakes before any of it is enabled, and Start waits for the first frame. The
  // inactive child gets no call at all, not even Destroy at the end.
  EXPECT_EQ(Events(), "A.Awake B.Awake A.Enable B.Enable");
  RunFrames(1);
  // A's Start fails, yet B still starts and A is still updated.
  EXPECT_EQ(Events(), "A.Start B.Start A.Update B.Update A.Late B.Late");
  EXPECT_THAT(TakeErrors(), ElementsAre("failed in Start"));

  root->SetActive(false);
  RunFrames(1);
  root->SetActive(true);
  root->Child("B")->Get<TestWitness>()->SetEnabled(false);
  root->Destroy();
  // Switching calls the components at once, but Destroy waits for the frame, so nothing of it
  // shows yet.
  EXPECT_EQ(Events(), "A.Disable B.Disable A.Enable B.Enable B.Disable");
  RunFrames(1);
  // A still has its update in the frame that ends it. B was disabled before, so it gets Destroy
  // without a second Disable.
  EXPECT_EQ(Events(), "A.Update A.Late A.Disable A.Destroy B.Destroy");
  EXPECT_FALSE(root);
}

TEST_F(LifecycleTest, ADestroyedComponentLeavesItsObject) {
  const Ref<TestWitness> witness = Settled("A");
  witness->DestroyComponent();
  RunFrames(1);
  EXPECT_EQ(Events(), "A.Disable A.Destroy");
  EXPECT_FALSE(witness);
  EXPECT_TRUE(Object::Find("A"));
}

TEST_F(LifecycleTest, ANewSceneWakesAfterTheOldOneIsGoneAndOnlyKeptObjectsStay) {
  WriteResource("Scenes/One.xml", R"(<TestWitness><TestWitness name="Kept"/></TestWitness>)");
  WriteResource("Scenes/Two.xml", "<TestWitness/>");
  engine->Boot("One");
  // Kept begins as a child of the scene's root and must outlive it. Adopted stays only because its
  // parent does.
  Object::Find("Kept")->KeepAcrossScenes();
  const Ref<Object> loose = Object::Create("Loose");
  const Ref<Object> adopted = Object::Create("Adopted", Object::Find("Kept"));
  RunFrames(1);
  Events();

  Scenes::Load("Two");
  // Load merely asks for the change; the next frame carries it out.
  EXPECT_EQ(Scenes::Current(), "One");
  RunFrames(1);
  EXPECT_EQ(Events(), "One.Disable One.Destroy Two.Awake Two.Enable Two.Start");
  EXPECT_EQ(Scenes::Current(), "Two");
  EXPECT_FALSE(loose);
  EXPECT_TRUE(adopted);
}

TEST_F(LifecycleTest, ABrokenSceneLeavesTheOldOneStanding) {
  WriteResource("Scenes/Good.xml", "<Object/>");
  WriteResource("Scenes/Bad.xml", "<Nonsense/>");
  // Boot throws to its caller, while a failed Load below is reported as an error during the frame.
  EXPECT_THROW(engine->Boot("Missing"), std::runtime_error);
  engine->Boot("Good");
  Scenes::Load("Bad");
  RunFrames(1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Scenes/Bad.xml:1")));
  EXPECT_EQ(Scenes::Current(), "Good");
  EXPECT_TRUE(Object::Find("Good"));
}

TEST_F(LifecycleTest, HostMessagesArriveInTheNextFrame) {
  Settled("A");
  Application::SendMessage("A", "Missing", "");
  Application::SendMessage("A", "Note", "hello");
  EXPECT_EQ(Events(), "");
  // The message without a handler comes first and must not hold up the second. The extra frame
  // shows that a message is delivered only once.
  RunFrames(2);
  EXPECT_EQ(Events(), "A.hello");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("A.Missing")));
}

TEST_F(LifecycleTest, PauseAndFocusAreToldOncePerChangeToActiveObjects) {
  Settled("Hidden")->object->SetActive(false);
  Settled("A");
  // The second true changes nothing and goes untold. So does the first true for focus, as the
  // engine has focus from the start.
  for (const bool paused : {true, true, false}) engine->SetPaused(paused);
  for (const bool focused : {true, false, true}) engine->SetFocused(focused);
  EXPECT_EQ(Events(), "A.Pause A.Resume A.Blur A.Focus");
}

TEST_F(LifecycleTest, QuittingIsToldWhileEverythingStillLives) {
  struct Saver : Component {
    Ref<Object> younger;
    std::string* log = nullptr;
    // Following a dead reference throws, so the name can be written only if Board, made later and
    // not kept, is still alive at this point.
    void OnApplicationQuit() override { *log += "quit with " + younger->name; }
    void OnDestroy() override { *log += ", destroyed"; }
  };
  std::string log;
  const Ref<Saver> saver = Object::Create("Saver")->Add<Saver>();
  saver->object->KeepAcrossScenes();
  saver->younger = Object::Create("Board");
  saver->log = &log;
  Application::Quit();
  // Restart ends the run, which tells of the quit and then destroys the objects. The new run must
  // not inherit the request to quit.
  Restart();
  EXPECT_EQ(log, "quit with Board, destroyed");
  EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(LifecycleTest, TheTimeScaleGovernsGameTimeButNotTheClock) {
  const Ref<TestWitness> witness = Object::Create("A")->Add<TestWitness>();
  // The delay counts game time: 2 seconds at half speed give 1, the next 2 at zero give none, and
  // the last 0.5 completes 1.5.
  witness->object->Destroy(1.5f);
  Time::SetScale(0.5f);
  RunSeconds(2);
  EXPECT_NEAR(Time::Now(), 1, 1e-6);
  // One second of game time holds about 50 fixed steps, so a step is 0.02 seconds.
  EXPECT_NEAR(witness->fixedSteps, 50, 1);
  Time::SetScale(0);
  RunSeconds(2);
  EXPECT_TRUE(witness);
  Time::SetScale(1);
  RunSeconds(0.5);
  EXPECT_FALSE(witness);
  // The clock ignores the scale: 2 + 2 + 0.5 seconds are 4500 milliseconds.
  EXPECT_EQ(Clock::UtcMilliseconds(), kClockAtStart * 1000 + 4500);
  Clock::Shift(-7 * 24 * 3600);
  EXPECT_EQ(Clock::LocalNow(), (DateTime{2024, 2, 29, 9, 0, 4}));
}

}  // namespace
}  // namespace mirvo
