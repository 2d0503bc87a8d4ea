// What a script can ask about the screen and the frames.
#include "driver/screen.h"
#include "driver/script.h"
#include "engine/core/strings.h"

namespace mirvo {
namespace {

// Taking the stats also empties them, so each `stats` covers only the frames since the one before.
// The object count is different: it is that of the present moment.
void AnswerStats(Call& call) {
  const FrameStats stats = call.driver.TakeStats();
  call.answer.update(Answer{{"frames", stats.times.Count()},
                            {"frame_ms_p50", stats.times.Percentile(50)},
                            {"frame_ms_p99", stats.times.Percentile(99)},
                            {"frame_ms_max", stats.times.Max()},
                            {"draw_calls_max", stats.maxDrawCalls},
                            {"objects", CountBelow(Object::Top())}});
}

// Gives only the first caption, or an empty one where there is none, and rounds the point to whole
// pixels. A control can have further captions that this list doesn't tell, though `FindControl`
// accepts them.
Answer ReadControls(const Driver&) {
  Answer controls = Answer::array();
  for (const Control& control : ControlsOnScreen()) {
    controls.push_back({{"name", control.name},
                        {"handler", control.handler},
                        {"caption", control.captions.empty() ? "" : control.captions.front()},
                        {"x", std::lround(control.point.x)},
                        {"y", std::lround(control.point.y)}});
  }
  return controls;
}

bool IsWindowOpen(const Driver&, Arguments& arguments) {
  return std::ranges::count(OpenWindows(), arguments.Word()) > 0;
}

/// `order FIRST | SECOND ...`: the texts show those phrases in that order.
bool ReadsInOrder(const Driver&, Arguments& arguments) {
  // The spaces around a bar are trimmed off, so `order Ann | Bob` looks for "Ann" and then "Bob".
  std::vector<std::string_view> phrases = Split(arguments.Text(), '|');
  for (std::string_view& phrase : phrases) phrase = Trim(phrase);
  return ShowsInOrder(phrases);
}

// Adding the commands is the initializer's side effect; the constant only gives it a place to run
// at namespace scope.
const bool kCommandsAdded = AddCommands({
    {"shot", "FILE...", [](Call& call) { call.driver.Screenshot(std::string(call.arguments.Text())); }},
    {"stats", "", AnswerStats},
});

// The last string of an entry names the state member, added below, that shows what the condition
// looked at: `window` goes with `windows`, and both `text` and `order` with `texts`. `quit` has
// none. Rename a member in both tables.
const bool kConditionsAdded = AddConditions({
    {"scene", [](const Driver&, Arguments& arguments) { return Scenes::Current() == arguments.Word(); }, "scene"},
    {"window", IsWindowOpen, "windows"},
    {"text", [](const Driver&, Arguments& arguments) { return ShowsText(arguments.Text()); }, "texts"},
    {"order", ReadsInOrder, "texts"},
    {"control", [](const Driver&, Arguments& arguments) { return bool(FindControl(arguments.Text())); }, "controls"},
    {"errors", [](const Driver& driver, Arguments&) { return !driver.Errors().empty(); }, "errors"},
    {"quit", [](const Driver&, Arguments&) { return Application::QuitRequested(); }},
});

// These read the same functions as the conditions above, so what a script is shown and what it can
// test agree.
const bool kMembersAdded = AddStateMembers({
    {"scene", [](const Driver&) -> Answer { return Scenes::Current(); }},
    {"windows", [](const Driver&) -> Answer { return OpenWindows(); }},
    {"texts", [](const Driver&) -> Answer { return TextsOnScreen(); }},
    {"controls", ReadControls},
    {"errors", [](const Driver& driver) -> Answer { return driver.Errors(); }},
});

}  // namespace
}  // namespace mirvo
