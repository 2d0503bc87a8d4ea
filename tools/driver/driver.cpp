/*
 * Runs the game one fixed step at a time and feeds it input as a device would. Input is posted
 * first and RunFrame() then lets the game see it, so the gestures are built from posts and frames.
 * Time in seconds is turned into a count of frames, which makes a script independent of the
 * machine's speed, apart from the wait for background work. The launch settings are kept and
 * updated, so a restarted engine finds the same data folder and screen.
 */
#include "driver/driver.h"

#include <ctime>
#include <filesystem>

#include "driver/screen.h"
#include "engine/core/background_work.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/ui/input_field.h"
#include "host/renderer.h"

namespace mirvo {
namespace {

constexpr double kSecondsAfterTap = 0.3;
/// The longest that a tap waits for its control to stop moving.
constexpr double kSecondsToSettle = 2;
constexpr double kRealSecondsForRequest = 5;

// Rounds to the nearest frame, so less than half a frame becomes none.
long FramesIn(double seconds) { return std::lround(seconds / Driver::kFrame); }

}  // namespace

// The hook is set before Start(), so faults during boot are kept too; the lock lets them arrive
// from other threads. The chosen folder and clock are written into `launch_`, where later starts
// find them. Clearing the statistics last leaves the first frame out of them.
Driver::Driver(Launch launch)
    : launch_(std::move(launch)), errorHook_(LogHook::Hears::AllFaults, [this](const LogMessage& message) {
        const std::scoped_lock lock(errorsMutex_);
        errors_.push_back(message.text);
      }) {
  Device& device = launch_.device;
  if (device.dataFolder.empty()) device.dataFolder = scratchData_.emplace().Path();
  if (!device.simulatedClock) device.simulatedClock = std::time(nullptr);
  Files::SetFlushing(false);
  Start();
  stats_ = {};
}

// emplace() ends a previous engine before it builds the next. `onStart` runs between building and
// booting, so a service that it swaps in is there when the first scene loads.
void Driver::Start() {
  engine_.emplace(launch_.device);
  if (onStart) onStart();
  engine_->Boot(launch_.firstScene);
  RunFrame();
}

void Driver::Kill() {
  // Ending a run tells the game that it quits, and it may save then. So a copy of the folder taken now replaces
  // whatever the run leaves.
  namespace fs = std::filesystem;
  const fs::path data = launch_.device.dataFolder;
  const fs::path atTheKill = data.string() + ".killed";
  // Removes a copy left by an earlier kill that did not finish, whose files would otherwise mix
  // with this one's.
  fs::remove_all(atTheKill);
  fs::copy(data, atTheKill, fs::copy_options::recursive);
  // The engine must end before the folder is removed, or its last save would land in the restored
  // data.
  engine_.reset();
  fs::remove_all(data);
  fs::rename(atTheKill, data);
  Restart();
}

void Driver::Restart() {
  constexpr int kMillisecondsPerSecond = 1000;
  // The division drops the part of a second, and the added one makes up for it: 5900 ms gives 5 +
  // 1 = 6 s, later than the 5.9 s already reached.
  launch_.device.simulatedClock = Clock::UtcMilliseconds() / kMillisecondsPerSecond + 1;  // Never backwards.
  ++launch_.device.seed;
  Start();
}

bool Driver::IsRunning() const { return !engine_->IsPaused() && !Application::QuitRequested(); }

void Driver::RequireRunning() const {
  if (!IsRunning()) throw std::runtime_error(engine_->IsPaused() ? "The game is paused" : "The game has quit");
}

// After a wait that times out, later frames only look and don't wait. Once the work is found idle,
// the full patience returns.
void Driver::AwaitBackgroundWork() {
  // A request that hangs is waited for once, not before every frame.
  requestOverdue_ = !BackgroundWork::WaitUntilIdle(requestOverdue_ ? 0 : kRealSecondsForRequest);
}

void Driver::RunFrame() {
  // A paused or ended game takes no step, but the clock still moves on, and RunSeconds() and
  // RunUntil() still come to their end. The hooks are not called.
  if (!IsRunning()) return Clock::Shift(kFrame);
  // Work is finished before the step, so that its results fall in the same frame whether the
  // machine is fast or slow. `beforeFrame` stays outside the measured time.
  AwaitBackgroundWork();
  if (beforeFrame) beforeFrame();
  stats_.times.Measure([this] { engine_->Step(kFrame, drawsFrames ? &drawList_ : nullptr); });
  if (drawsFrames) stats_.maxDrawCalls = std::max(stats_.maxDrawCalls, static_cast<int>(drawList_.batches.size()));
  if (onFrame) onFrame(stats_.times.Last());
}

void Driver::RunSeconds(double seconds) {
  for (long left = FramesIn(seconds); left > 0; --left) RunFrame();
}

// The condition is checked before the first frame and again after the last, so with 0 seconds it
// is checked once and no frame runs.
bool Driver::RunUntil(const std::function<bool()>& condition, double seconds) {
  for (long left = FramesIn(seconds); !condition(); --left) {
    if (left <= 0) return false;
    RunFrame();
  }
  return true;
}

void Driver::Press(Vec2 point) {
  RequireRunning();
  // The point is remembered because Release() takes none and lifts the pointer where it last was.
  Input::PostPointerDown(pointer_ = point);
  RunFrame();
}

void Driver::Move(Vec2 point) {
  RequireRunning();
  Input::PostPointerMove(pointer_ = point);
  RunFrame();
}

// Doesn't throw when the game has stopped, since the press itself may have paused or ended it, and
// TapAt() must still be able to finish.
void Driver::Release() {
  if (IsRunning()) Input::PostPointerUp(pointer_);
  RunFrame();
}

void Driver::Wheel(Vec2 point, float notches) {
  RequireRunning();
  Input::PostWheel(point, notches);
  RunFrame();
}

void Driver::PressKey(Key key) {
  RequireRunning();
  Input::PostKey(key);
  RunFrame();
}

void Driver::Type(std::string_view text) {
  RequireRunning();
  const Ref<InputField> field = InputField::Focused();
  if (!field) throw std::runtime_error("No input field has the focus");
  // The caret goes to the end first, so that the backspaces reach the whole of the old text. All
  // keys and the new text are posted before a single frame.
  Input::PostKey(Key::End);
  for (std::size_t left = field->GetText().size(); left > 0; --left) Input::PostKey(Key::Backspace);
  Input::PostText(std::string(text));
  RunFrame();
}

void Driver::TapAt(Vec2 point) {
  Press(point);
  Release();
}

void Driver::Tap(std::string_view what) {
  if (!TapIfThere(what)) {
    std::vector<std::string> reachable;
    for (const Control& each : ControlsOnScreen()) reachable.push_back(each.handler.empty() ? each.name : each.handler);
    throw std::runtime_error(fmt::format("No reachable control is \"{}\"; there are: {}", what, Join(reachable, ", ")));
  }
}

// Looks the control up again after each frame until it moves less than half a unit between two
// looks. One that vanishes meanwhile gives false, and one still moving after two seconds is tapped
// where it was last seen.
bool Driver::TapIfThere(std::string_view what) {
  std::optional<Control> control = FindControl(what);
  // A control that pops in or slides is tapped where it comes to rest, as a player would, not where it passed by.
  for (long left = FramesIn(kSecondsToSettle); control && left > 0; --left) {
    RunFrame();
    std::optional<Control> now = FindControl(what);
    const bool still = now && Distance(now->point, control->point) < 0.5f;
    control = std::move(now);
    if (still) break;
  }
  if (!control) return false;
  TapAt(control->point);
  RunSeconds(kSecondsAfterTap);
  return true;
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
  Press(from);
  // At least one step, so even a drag of 0 seconds reaches `to`. With 4 steps the pointer stops at
  // 1/4, 1/2, 3/4 and the end.
  const long steps = std::max(1L, FramesIn(seconds));
  // Asked before each move, since Move() throws once the game has paused or quit.
  for (long step = 1; step <= steps && IsRunning(); ++step) {
    Move(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
  }
  Release();
}

void Driver::SetPaused(bool paused) {
  // As on a phone, the focus goes first and comes back last.
  if (paused) engine_->SetFocused(false);
  engine_->SetPaused(paused);
  if (!paused) engine_->SetFocused(true);
}

void Driver::Resize(glm::ivec2 screen) {
  // Stored in the launch settings as well, so that a restart and a screenshot use the new size.
  engine_->Resize(launch_.device.screen = screen);
  RunFrame();
}

void Driver::Screenshot(const std::string& file) {
  // Draws afresh, so it works without a frame being run and when `drawsFrames` is off.
  DrawWorld(drawList_);
  SaveScreenshot(drawList_, launch_.device.screen, file);
}

// Returns a copy made under the lock, as the hook may add to the list at any moment.
std::vector<std::string> Driver::Errors() const {
  const std::scoped_lock lock(errorsMutex_);
  return errors_;
}

void Driver::ClearErrors() {
  const std::scoped_lock lock(errorsMutex_);
  errors_.clear();
}

}  // namespace mirvo
