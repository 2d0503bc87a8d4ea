// The commands that stand in for the player and the device.
#include "driver/monkey.h"
#include "driver/script.h"
#include "engine/assets/template.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/canvas.h"

namespace mirvo {
namespace {

// The points are read in separate statements to keep their order. The duration is optional, so
// AtEnd() is asked before reading it, since Seconds() would throw on an empty rest.
void Drag(Call& call) {
  const Vec2 from = call.arguments.Point();
  const Vec2 to = call.arguments.Point();
  call.driver.Drag(from, to, call.arguments.AtEnd() ? Driver::kDragSeconds : call.arguments.Seconds());
}

void Wheel(Call& call) {
  const Vec2 point = call.arguments.Point();
  call.driver.Wheel(point, static_cast<float>(call.arguments.Number()));
}

void PressKey(Call& call) {
  const std::string_view wanted = call.arguments.Word();
  for (const std::string_view name : EnumNames<Key>()) {
    // The enum's own spelling is parsed, not the script's, so the result holds a value whatever
    // the case of the word: "escape" would match a member named "Escape".
    if (EqualsIgnoringCase(name, wanted)) return call.driver.PressKey(*ParseEnum<Key>(name));
  }
  throw std::invalid_argument(fmt::format("\"{}\" is none of {}", wanted, SpellingOf(Key{}).members));
}

void Send(Call& call) {
  std::string objectName(call.arguments.Word());
  std::string handler(call.arguments.Word());
  // Rest() lets the text be empty. A backslash followed by "t" in the script becomes a real tab,
  // so a message can carry tabs that are visible in the script.
  Application::SendMessage(std::move(objectName), std::move(handler), ReplaceAll(call.arguments.Rest(), "\\t", "\t"));
  // Gives the game a frame to act on the message before the next command is read.
  call.driver.RunFrame();
}

// Each call makes a canvas of its own, so spawning twice leaves two objects named "Spawned". The
// frame at the end lets the new content start before the script goes on.
void SpawnOnCanvas(Call& call) {
  const Template content = Template::Load(call.arguments.Word());
  const Ref<Object> canvas = Object::Create("Spawned");
  canvas->Add<Canvas>();
  content.Instantiate(canvas);
  call.driver.RunFrame();
}

// The reader chosen sets what a command accepts. `tap` uses Text(), so a name may hold spaces but
// not be missing; `type` uses Rest(), so alone it empties the field. `wait` refuses a negative
// time, while `clock` takes one and runs no frame.
const bool kCommandsAdded = AddCommands({
    {"wait", "S", [](Call& call) { call.driver.RunSeconds(call.arguments.Seconds()); }},
    {"clock", "S", [](Call& call) { Clock::Shift(call.arguments.Number()); }},
    {"tap", "WHAT...", [](Call& call) { call.driver.Tap(call.arguments.Text()); }},
    {"tap-if", "WHAT...", [](Call& call) { call.answer["tapped"] = call.driver.TapIfThere(call.arguments.Text()); }},
    {"press", "X Y", [](Call& call) { call.driver.Press(call.arguments.Point()); }},
    {"move", "X Y", [](Call& call) { call.driver.Move(call.arguments.Point()); }},
    {"release", "", [](Call& call) { call.driver.Release(); }},
    {"drag", "X Y X Y [S]", Drag},
    {"wheel", "X Y NOTCHES", Wheel},
    {"type", "[TEXT...]", [](Call& call) { call.driver.Type(call.arguments.Rest()); }},
    {"key", "NAME", PressKey},
    {"pause", "", [](Call& call) { call.driver.SetPaused(true); }},
    {"resume", "", [](Call& call) { call.driver.SetPaused(false); }},
    {"resize", "WxH", [](Call& call) { call.driver.Resize(ParseScreen(call.arguments.Word())); }},
    {"restart", "", [](Call& call) { call.driver.Restart(); }},
    {"kill", "", [](Call& call) { call.driver.Kill(); }},
    {"send", "OBJECT METHOD [TEXT...]", Send},
    {"spawn", "TEMPLATE", SpawnOnCanvas},
    {"monkey", "N [FILE]",
     [](Call& call) {
       // Read before the call: among its arguments, Rest() might be evaluated first and swallow
       // the number.
       const int moves = call.arguments.Int();
       RunMonkey(call.driver, moves, std::string(call.arguments.Rest()));
     }},
});

}  // namespace
}  // namespace mirvo
