// What the game may know about, and ask of, the device it runs on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace mirvo {

class AudioDevice;
class SettingValues;

/// The platform whose part the host plays. `Editor` is the development editor on Windows.
MIRVO_ENUM(Platform, Android, Ios, Windows, Editor, Other);

/// What a host tells the engine about the device when it starts it.
struct Device {
  Platform platform = Platform::Android;
  std::string productName = "Zelvane Mirvo";
  std::string version;
  std::string name = "desktop";
  /// The language's English name.
  std::string language = "English";
  /// Where the player's data is kept.
  std::string dataFolder;
  /// Searched in order for a resource.
  std::vector<std::string> resourceFolders;
  /// Where the build put the atlases and the sounds.
  std::string bakedFolder;
  /// Read through `Settings`.
  std::shared_ptr<const SettingValues> settings;
  /// In pixels.
  glm::ivec2 screen{720, 1280};
  std::uint64_t seed = 0;
  /// Seconds since 1970. When given, the device clock starts there and moves with the frames.
  std::optional<std::int64_t> simulatedClock;
  std::function<void(const std::string& url)> openLink;
  /// Null for a silent run.
  std::shared_ptr<AudioDevice> audio;
};

class Application {
 public:
  static const Device& ThisDevice();
  static Platform RunningPlatform() { return ThisDevice().platform; }
  static bool IsEditor() { return RunningPlatform() == Platform::Editor; }

  /// Asks the host to end the run after this frame.
  static void Quit();
  static bool QuitRequested();

  /// Hands a web or mail link to the system. An empty one does nothing.
  static void OpenLink(const std::string& url);

  /// Wishes that the host reads: the most frames a second (0 for the display's rate), and no screen saver.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  static void SetKeepAwake(bool keepAwake);
  static bool KeepAwake();

  /// Calls a handler of the active object of that name at the start of the next frame, as the phone's host
  /// application does. Main thread only. `taken`, when given, then hears whether a handler ran to its end, so that a
  /// host that keeps what it tells until the game has it can tell it again.
  static void SendMessage(std::string objectName, std::string handler, std::string text,
                          std::function<void(bool taken)> taken = {});
};

/// A window that the game asks the host for. Phones' hosts have one fixed screen and ignore it.
struct ResolutionWish {
  glm::ivec2 size;
  bool fullScreen = false;
};

class Screen {
 public:
  /// In pixels. The host takes the wish at its next frame; until then the screen keeps its size.
  static void SetResolution(glm::ivec2 size, bool fullScreen);
  /// For the host: the latest wish not yet taken.
  static std::optional<ResolutionWish> TakeResolutionWish();

  static int Width() { return Application::ThisDevice().screen.x; }
  static int Height() { return Application::ThisDevice().screen.y; }
  static Vec2 Size() { return Application::ThisDevice().screen; }
  /// Width over height.
  static float Aspect() { return Size().x / Size().y; }
};

/// Scenes are the templates "Scenes/" + name.
class Scenes {
 public:
  /// Replaces the scene at the start of the next frame; only kept objects stay.
  static void Load(std::string name);
  static const std::string& Current();
};

/// At namespace scope, names a function to run once when the first scene has loaded, before anything in it starts.
/// Hooks run in the order of their names.
#define MIRVO_STARTUP_HOOK(Class, Function) \
  [[maybe_unused]] static const bool kHooked##Class = ::mirvo::AddStartupHook(#Class, &Class::Function)

bool AddStartupHook(std::string_view name, void (*hook)());

}  // namespace mirvo
