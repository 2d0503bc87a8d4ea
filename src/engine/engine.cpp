/*
 * Sets up one run of the game, boots a scene, advances it frame by frame and takes it down. A
 * scene change or a message from outside only leaves a request in the per-run `Run`, which `Step`
 * picks up later, so a scene isn't torn down from inside the code that asked for it. One `Step`
 * goes from time and requests through input, fixed steps, updates and layout to drawing, then
 * cleans up.
 */
#include "engine/engine.h"

#include <map>
#include <utility>

#include "engine/assets/template.h"
#include "engine/audio/audio_device.h"
#include "engine/core/logger.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "engine/tween/timeline.h"
#include "engine/ui/layout.h"

namespace mirvo {
namespace {

using detail::Phase;
using detail::World;

struct HostMessage {
  std::string objectName, handler, text;
  std::function<void(bool taken)> taken;
};

struct Run {
  Device device;
  std::string scene;
  std::optional<std::string> nextScene;
  std::vector<HostMessage> messages;
  int targetFrameRate = 0;
  std::optional<ResolutionWish> resolutionWish;
  bool keepAwake = false;
  bool quitRequested = false;
};

// Shared by all runs in the process. As a function's static it is ready even for hooks added
// during static initialisation, and the map makes their order depend on names alone. Keys are
// views, so the names must outlive it.
std::map<std::string_view, void (*)()>& StartupHooks() {
  static std::map<std::string_view, void (*)()> hooks;
  return hooks;
}

void LoadScene(const std::string& name) {
  // Loaded first, so that a broken scene leaves the old one standing.
  const Template scene = Template::Load("Scenes/" + name);
  World::Get().DestroyRoots(/*alsoKept=*/false);
  // Set before `Instantiate`, so that any code run by it already sees the new name in
  // `Scenes::Current`.
  PerRun<Run>().scene = name;
  scene.Instantiate();
}

/// Answers whether a handler took the message: it ran to its end.
bool Deliver(const HostMessage& message) {
  // Only the first component with this handler is tried; if it fails, the message counts as not
  // taken.
  if (const Ref<Object> object = Object::Find(message.objectName)) {
    for (const auto& component : object->Components()) {
      const Schema schema(*component);
      const HandlerSlot* slot = schema.FindHandler(message.handler);
      if (!slot) continue;
      return Guarded([&] { slot->call(message.text); });
    }
  }
  Logger::Error("Nothing takes the message {}.{}", message.objectName, message.handler);
  return false;
}

template <class... Args>
void Broadcast(void (Component::*event)(Args...), Args... args) {
  for (const Ref<Component>& component : Object::Top().GetAllInChildren<Component>()) {
    if (component->object->IsActiveInTree()) Guarded([&] { (*component.*event)(args...); });
  }
}

}  // namespace

Engine::Engine(Device device) {
  // Has to come first: `Random::Seed` and `PerRun<Run>` below make new per-run state, which this
  // would wipe.
  detail::EndPerRunState();
  Logger::SetEnabled(true);
  Clock::Reset(device.simulatedClock);
  Random::Seed(device.seed);
  PerRun<Run>().device = std::move(device);
}

Engine::~Engine() {
  // Components hear of the end while the tree still stands, and per-run state goes last, so that
  // it is there while objects are destroyed.
  Broadcast(&Component::OnApplicationQuit);
  World::Get().DestroyRoots(/*alsoKept=*/true);
  detail::EndPerRunState();
}

void Engine::Boot(const std::string& firstScene) {
  LoadScene(firstScene);
  for (const auto& [name, hook] : StartupHooks()) Guarded(hook);
}

void Engine::Step(double realSeconds, DrawList* drawList) {
  Run& run = PerRun<Run>();
  World& world = World::Get();
  Time::Advance(realSeconds);

  // The request is cleared before loading, so a broken scene isn't tried again each frame, and a
  // `Scenes::Load` made meanwhile waits for the next step.
  if (const auto scene = std::exchange(run.nextScene, std::nullopt)) Guarded([&] { LoadScene(*scene); });
  // The list is emptied before the loop, so a message sent by a handler arrives in the next step
  // and doesn't change the list being walked.
  for (const HostMessage& message : std::exchange(run.messages, {})) {
    const bool taken = Deliver(message);
    if (message.taken) Guarded([&] { message.taken(taken); });
  }
  Input::BeginFrame();

  RunFixedSteps();
  world.Run(Phase::Update);
  world.routines.ResumeDue();
  detail::Timelines::Get().Advance();
  world.Run(Phase::Animate);
  world.Run(Phase::LateUpdate);
  Canvas::FitRoots();
  UpdateLayout();

  if (drawList) DrawWorld(*drawList);

  world.routines.ResumeAtEndOfFrame();
  world.DestroyDoomed();
  if (run.device.audio) run.device.audio->Update();
}

void Engine::RunFixedSteps() {
  // A long frame runs several steps, a short one perhaps none. With the next step at 0.04 and game
  // time at 0.07, steps run for 0.04 and 0.06, and 0.08 is next.
  for (; Time::Reached(nextFixedStep_); nextFixedStep_ += Time::kFixedStep) World::Get().Run(Phase::FixedUpdate);
}

void Engine::Resize(glm::ivec2 screen) {
  PerRun<Run>().device.screen = screen;
  Canvas::FitRoots();
}

void Engine::SetPaused(bool paused) {
  if (paused) Input::CancelPress();
  if (const auto& audio = Application::ThisDevice().audio) audio->Suspend(paused);
  // Components are told only of a change, while the audio call above is repeated each time.
  if (std::exchange(paused_, paused) != paused) Broadcast(&Component::OnApplicationPause, paused);
}

void Engine::SetFocused(bool focused) {
  if (!focused) Input::CancelPress();
  if (std::exchange(focused_, focused) != focused) Broadcast(&Component::OnApplicationFocus, focused);
}

const Device& Application::ThisDevice() { return PerRun<Run>().device; }
void Application::Quit() { PerRun<Run>().quitRequested = true; }
bool Application::QuitRequested() { return PerRun<Run>().quitRequested; }
void Application::SetTargetFrameRate(int framesPerSecond) { PerRun<Run>().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return PerRun<Run>().targetFrameRate; }
void Application::SetKeepAwake(bool keepAwake) { PerRun<Run>().keepAwake = keepAwake; }
bool Application::KeepAwake() { return PerRun<Run>().keepAwake; }

void Screen::SetResolution(glm::ivec2 size, bool fullScreen) { PerRun<Run>().resolutionWish = {size, fullScreen}; }
std::optional<ResolutionWish> Screen::TakeResolutionWish() { return std::exchange(PerRun<Run>().resolutionWish, {}); }

void Application::OpenLink(const std::string& url) {
  if (!url.empty() && ThisDevice().openLink) ThisDevice().openLink(url);
}

void Application::SendMessage(std::string objectName, std::string handler, std::string text,
                              std::function<void(bool taken)> taken) {
  PerRun<Run>().messages.push_back({std::move(objectName), std::move(handler), std::move(text), std::move(taken)});
}

// A second call before the next step replaces the first.
void Scenes::Load(std::string name) { PerRun<Run>().nextScene = std::move(name); }
const std::string& Scenes::Current() { return PerRun<Run>().scene; }

bool AddStartupHook(std::string_view name, void (*hook)()) { return StartupHooks().emplace(name, hook).second; }

}  // namespace mirvo
