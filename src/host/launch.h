// From a command line to a `Device`. The game and the tools take the same options (--data, --settings, --platform,
// --screen, --resources, --seed, --clock, --scene, --baked, --help, --version) and report a failure in the same way.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/application.h"

namespace mirvo {

struct Launch {
  Device device;
  std::string firstScene = "MainScene";
};

struct Program {
  /// A flag ("--draw-lists") when it sets a `bool`; else an option with a value, or without dashes an argument.
  struct Option {
    std::string name;
    std::string help;
    std::variant<bool*, std::string*> value;
  };

  std::string name;
  std::string description;
  /// What holds where no option says otherwise.
  Device defaults;
  std::vector<Option> ownOptions;
};

/// From "720x1280". Throws when it is malformed, or too small or too large for a screen.
glm::ivec2 ParseScreen(std::string_view text);

/// Completes a device with what the game ships with: its version, settings, resources and baked content.
Device WithShippedContent(Device device);

/// The body of a `main`: reads the command line and the settings, makes the data folder if one is named, and answers
/// what `run` answers. A bad option, bad settings or an exception from `run` is one line on standard error and a
/// status other than 0.
int RunProgram(const Program& program, std::span<const char* const> commandLine, const std::function<int(Launch)>& run);

}  // namespace mirvo
