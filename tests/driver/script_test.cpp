/*
 * Runs the driver's script commands against a small sample scene and checks their answers, the
 * events that the scene records and the passing of game time. A test sends lines through Do or
 * ErrorOf, the driver acts on the scene, and the handlers of DriverSample leave a trace in its
 * `events` or on its status text. The order of the lines matters, since each one starts from the
 * screen, focus, clock and errors that the lines before it left.
 */
#include <sstream>

#include "driver/monkey.h"
#include "driver/screen.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "support/driver_test.h"
#include "support/loopback_server.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The component behind the sample scene. Its handlers append to `events` in the order in which
// they are called, so one string shows which taps arrived and which didn't. The names listed in
// Describe are those that the buttons and the send command use.
struct DriverSample : Component {
  Ref<InputField> nameInput;
  Ref<Text> status;
  std::string events;

  void OnClickPlay() { events += "play "; }
  void OnClickTab(int tab) { events += fmt::format("tab{} ", tab); }
  void OnClickQuit() { Application::Quit(); }
  void Show(std::string_view text) { status->SetText(text); }
  // The text goes in as an argument, so braces in it aren't read as a format.
  void Fail(std::string_view text) { Logger::Error("{}", text); }
  void Fetch(std::string url) { StartRoutine(ShowPage(std::move(url))); }
  void LeaveSoon() { StartRoutine(Leave()); }

  // The coroutine takes the url by value, because it goes on after Fetch has returned and a view
  // could outlive its text.
  Routine ShowPage(std::string url) { Show((co_await Http::Get(url)).body); }
  Routine Leave() {
    co_await Seconds(100);
    Scenes::Load("Empty");
  }

  void OnApplicationPause(bool paused) override { events += paused ? "pause " : "resume "; }
  // The component doesn't survive a restart, so the events go to a file that a test can read
  // afterwards.
  void OnApplicationQuit() override { Files::Replace(Application::ThisDevice().dataFolder + "/events", events); }
  void Describe(Schema& schema) override {
    MIRVO_FIELDS(nameInput, status);
    MIRVO_HANDLERS(OnClickPlay, OnClickTab, OnClickQuit, Show, Fail, Fetch, LeaveSoon);
  }
};

MIRVO_COMPONENT(DriverSample);
// The constant exists for its initializer, which registers the handler before any test runs.
// Without it the monkey could tap Quit in the middle of its moves.
const bool kQuitAvoided = KeepMonkeyFrom("DriverSample.OnClickQuit");

class ScriptTest : public DriverTest {
 protected:
  ScriptTest() { Start("DriverSample"); }

  // Looks the component up anew each time, since starting or loading a scene replaces it and would
  // leave a kept reference dangling.
  static DriverSample& Sample() { return *Object::FindComponent<DriverSample>(); }
  // A line that succeeds gives an empty string, so a test that expects an error text fails on it.
  std::string ErrorOf(std::string_view line) { return Execute(*driver, line).value("error", ""); }
};

TEST_F(ScriptTest, TapsOnlyWhatAFingerReaches) {
  for (const char* what : {"OnClickPlay", "Play", "Play the level", "OnClickTab", "OnClickTab:2", "SecondTab"}) {
    Do(fmt::format("tap {}", what));
  }
  for (const char* line : {"press 160 290", "release", "drag 360 140 360 640", "press 560 290", "release"}) Do(line);
  EXPECT_THAT(ErrorOf("tap Covered"), HasSubstr("No reachable control"));
  EXPECT_THAT(ErrorOf("tap OnClickTab:3"), HasSubstr("No reachable control"));
  EXPECT_EQ(Do("tap-if Covered")["tapped"], false);
  EXPECT_EQ(Do("tap-if Play")["tapped"], true);
  // Three names for the play button give three plays, and OnClickTab without a number takes the
  // first tab. The press at 160 290 adds the last tab1. The drag, the press at 560 290 and the
  // refused taps add nothing, and the final play comes from tap-if.
  EXPECT_EQ(Sample().events, "play play play tab1 tab2 tab2 tab1 play ");
}

TEST_F(ScriptTest, StateTellsWhatIsOnScreenAndEachErrorOnce) {
  Logger::SetEnabled(false);
  Do("send DriverSample Fail a\\tb c");
  // A failed check doesn't use the error up: the state below still lists it. Reading the state
  // does, so the later check passes, while the test's own TakeErrors still finds it.
  EXPECT_THAT(ErrorOf("expect no-errors"), HasSubstr("b c"));
  const Answer state = Do("state");
  EXPECT_EQ(state["scene"], "DriverSample");
  EXPECT_EQ(state["windows"], Answer::array());
  EXPECT_EQ(state["texts"], Answer({"Play\nthe level", "Level 12"}));
  EXPECT_EQ(state["errors"], Answer({"a\tb c"}));
  ASSERT_THAT(state["controls"], SizeIs(5));
  EXPECT_EQ(state["controls"][0].dump(),
            R"({"name":"Play","handler":"OnClickPlay","caption":"Play\nthe level","x":360,"y":140})");
  EXPECT_EQ(state["controls"][4]["name"], "nameInput");
  Do("expect no-errors");
  EXPECT_THAT(TakeErrors(), SizeIs(1));
}

TEST_F(ScriptTest, TypingReplacesTheTextOfTheFocusedField) {
  EXPECT_THAT(ErrorOf("type Ann"), HasSubstr("focus"));
  // The second text replaces Ann instead of following it, and the backspace removes only the
  // exclamation mark.
  for (const char* line : {"tap nameInput", "type Ann", "type Zoë Lee!", "key backspace"}) Do(line);
  EXPECT_EQ(Sample().nameInput->GetText(), "Zoë Lee");
}

TEST_F(ScriptTest, ConditionsHoldOrFail) {
  // A text is matched by whole words, and a line break counts as a space: "Play the" is found in
  // "Play\nthe level", but "Level 1" is not found in "Level 12".
  for (const char* line : {"expect text Level 12", "expect text Play the", "expect no-text Level 1",
                           "expect control Play", "expect no-control Covered", "send DriverSample LeaveSoon",
                           "until scene Empty", "spawn Scenes/DriverSample", "resize 360x640", "tap Play"}) {
    Do(line);
  }
  EXPECT_NEAR(Time::Now(), 100.4, 0.1);
  // The screen is half its former size, so the button moves from 360, 140 to 180, 70.
  EXPECT_EQ(FindControl("Play")->point, Vec2(180, 70));

  const std::pair<const char*, const char*> failures[] = {
      {"expect text clipped", "texts: [\"Play"},
      {"until window Shop", "within 120 s"},
      {"expect scene Empty now", "Too many"},
      {"expect luck", "Unknown condition"},
      {"dance", "Unknown command"},
      {"wait", "usage: wait S"},
      {"wait nan", "not a number"},
      {"wait -1", "backwards"},
      {"press 1 2 3", "Too many"},
      {"key any", "none of"},
      {"spawn UI/Nothing", "UI/Nothing"},
  };
  for (const auto& [line, error] : failures) EXPECT_THAT(ErrorOf(line), HasSubstr(error)) << line;
}

TEST_F(ScriptTest, ListsReadInOrderAndRacesCompareConditions) {
  // Conditions are alike when all hold or all fail. Nope is absent and Play is present, so the
  // second pair fails together and is alike; the last line mixes true, false and true.
  for (const char* line : {"expect order Play the level | Level 12", "expect no-order Level 12 | Play",
                           "expect alike text Level 12 | control Play", "expect alike text Nope | no-control Play",
                           "expect no-alike text Level 12 | text Nope | control Play"}) {
    Do(line);
  }
  const std::pair<const char*, const char*> failures[] = {
      {"expect alike text Level 12", "two conditions or more"},
      {"expect alike text Level 12 | luck", "Unknown condition"},
  };
  for (const auto& [line, error] : failures) EXPECT_THAT(ErrorOf(line), HasSubstr(error)) << line;
}

TEST_F(ScriptTest, ACloudPathNamesARecordOrTheTextAtAnotherPath) {
  // Braces resolve from the inside out: {Team/UserID} gives u1, the text at Users/u1/teamID gives
  // t9, and the value lands under TeamUsers/t9. A number serves as a path too, so the last line
  // looks at Levels/7 and finds nothing.
  for (const char* line : {"set Team UserID u1", R"(cloud-set Users/{Team/UserID} {"teamID":"t9","level":7})",
                           "cloud-set TeamUsers/{@Users/{Team/UserID}/teamID}/rosa 1",
                           "expect cloud TeamUsers/t9/rosa 1", "expect cloud Levels/{@Users/u1/level} null"}) {
    Do(line);
  }
  const std::pair<const char*, const char*> failures[] = {
      {"expect cloud Users/{Team} 1", "{TABLE/KEY}"},
      {"expect cloud Users/{Shop/Nothing} 1", "No record {Shop/Nothing}"},
      {"expect cloud Users/{@Users/u1 1", "not closed"},
      {"expect cloud Users/{@Users/u1} 1", "No text at Users/u1"},
  };
  for (const auto& [line, error] : failures) EXPECT_THAT(ErrorOf(line), HasSubstr(error)) << line;
}

TEST_F(ScriptTest, TheClockGoesOnThroughPausesQuitsAndRestarts) {
  for (const char* line : {"wait 1", "pause", "wait 9", "clock 50"}) Do(line);
  EXPECT_THAT(ErrorOf("tap Play"), HasSubstr("paused"));
  // Only the second before the pause ran frames, 60 of them; the nine seconds of waiting ran none.
  EXPECT_EQ(Do("stats")["frames"], 60);
  for (const char* line : {"resume", "tap Quit", "expect quit", "restart", "expect no-quit"}) Do(line);
  EXPECT_EQ(Files::Read(device.dataFolder + "/events"), "pause resume ");
  // The waits of 1 and 9 seconds and the 50 added to the clock make 60. The remaining second is
  // what the other commands take.
  EXPECT_EQ(Clock::UtcMilliseconds() / 1000, kClockAtStart + 61);
}

TEST_F(ScriptTest, ARequestIsAnsweredBeforeTheNextFrame) {
  LoopbackServer server;
  server.OnGet("/", HttpReply{.body = "Hello"});
  Do("send DriverSample Fetch " + server.Url("/"));
  driver->RunFrame();
  Do("expect text Hello");
}

TEST_F(ScriptTest, TheMonkeyReplaysAvoidsQuittingAndLeavesTheGamesNumbersAlone) {
  // This is a copy of the game's generator. If the monkey drew from the original, the two would no
  // longer give the same next number.
  Random untouched = Random::Game();
  Do("monkey 300");
  EXPECT_EQ(Random::Game().Next(), untouched.Next());
  const std::string events = Sample().events;
  EXPECT_THAT(events, ::testing::AllOf(HasSubstr("play"), HasSubstr("tab2"), HasSubstr("pause")));
  Start("DriverSample");
  Do("monkey 300");
  EXPECT_EQ(Sample().events, events);
}

TEST_F(ScriptTest, AScriptAnswersOneValidLineForEachCommand) {
  const auto run = [&](OnFailure onFailure, bool finishes) {
    // Comments and blank lines get no answer, which leaves four commands. The stray bytes must not
    // reach the output as they are, or parsing the answer would throw.
    std::istringstream script("# A comment\n\nsend DriverSample Show a\xff\r\nstate\nbad\xc3\nwait 0");
    std::vector<bool> oks;
    const auto print = [&](const std::string& line) {
      EXPECT_EQ(line.find('\n'), std::string::npos);
      oks.push_back(Answer::parse(line)["ok"]);
    };
    EXPECT_EQ(RunScript(*driver, script, onFailure, print), finishes);
    return oks;
  };
  // Stop ends after the third command and returns false. GoOn answers all four and returns true in
  // spite of the failure.
  EXPECT_THAT(run(OnFailure::Stop, false), ElementsAre(true, true, false));
  EXPECT_THAT(run(OnFailure::GoOn, true), ElementsAre(true, true, false, true));
}

TEST_F(ScriptTest, EachFrameThatRunsIsReportedAsItEndsWithItsProcessorTime) {
  std::vector<double> reported;
  driver->onFrame = [&](double milliseconds) { reported.push_back(milliseconds); };
  // Empties the statistics, so frames that ran before onFrame was set aren't counted.
  driver->TakeStats();
  driver->RunSeconds(0.5);
  driver->SetPaused(true);
  driver->RunSeconds(0.5);
  // The callback refers to a local vector, and the driver outlives this function.
  driver->onFrame = nullptr;

  const FrameStats stats = driver->TakeStats();
  // Half a second is 30 frames, and the paused half adds none.
  ASSERT_THAT(reported, SizeIs(30));
  ASSERT_EQ(stats.times.Count(), 30);
  EXPECT_EQ(reported.back(), stats.times.Last());
  EXPECT_EQ(*std::ranges::max_element(reported), stats.times.Max());
}

}  // namespace
}  // namespace mirvo
