/*
 * Builds a `Launch` from defaults and a command line, then runs the program with it. The shipped
 * content goes in first. Plain options then overwrite fields of the launch while the parser runs,
 * and those that need checking or merging wait in `RawOptions` for `Apply`. The functions here
 * report a failure by throwing, and `RunProgram` is the one place that turns an exception into a
 * message and an exit status.
 */
#include "host/launch.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "host/installation.h"

namespace mirvo {
namespace {

constexpr int kSmallestScreenSide = 64;
constexpr int kLargestScreenSide = 8192;
constexpr const char* kPlatformNames = "android, ios, windows, editor or other";
/// Options in the group without a name are left out of the help.
constexpr const char* kHidden = "";

/// The options that need more work than being stored.
struct RawOptions {
  std::optional<std::string> settingsFile, platform, screen;
  std::vector<std::string> resourceFolders;
};

// Compares without regard to case, then parses the enum's own spelling rather than the one that
// was typed.
Platform ParsePlatform(const std::string& name) {
  for (const std::string_view member : EnumNames<Platform>()) {
    if (EqualsIgnoringCase(member, name)) return *ParseEnum<Platform>(member);
  }
  throw std::runtime_error(fmt::format("the platform must be {}, not \"{}\"", kPlatformNames, name));
}

// The parser keeps references to the fields of `launch` and `raw` and writes to them during
// `parse`, so neither may move or go away before that.
void AddSharedOptions(CLI::App& parser, Launch& launch, RawOptions& raw) {
  Device& device = launch.device;
  // Where an option is repeated, the last one counts: `--seed 1 --seed 2` gives 2. This affects
  // only options added after it, so it comes first.
  parser.option_defaults()->take_last();
  parser.set_version_flag("--version", device.productName + " " + device.version);
  parser.add_option("--data", device.dataFolder, "The folder where progress is kept")->option_text("DIR");
  parser.add_option("--settings", raw.settingsFile, "TOML read over the shipped settings")->option_text("FILE");
  parser.add_option("--platform", raw.platform, kPlatformNames)->option_text("NAME");
  parser.add_option("--screen", raw.screen, "The size of the screen, such as 720x1280")->option_text("WxH");
  // Unlike the others, this option adds up when repeated. Each use takes one folder, so that an
  // argument after it is not taken for another.
  parser.add_option("--resources", raw.resourceFolders, "A folder searched before the game's own resources")
      ->check(CLI::ExistingDirectory)
      ->allow_extra_args(false)
      ->take_all()
      ->option_text("DIR");
  parser.add_option("--seed", device.seed, "The seed of the random numbers")->option_text("N");
  parser.add_option("--clock", device.simulatedClock, "The device clock at start, since 1970")->option_text("SECONDS");
  // For showing the scenes and the art of the tests.
  parser.add_option("--baked", device.bakedFolder)->check(CLI::ExistingDirectory)->group(kHidden);
  parser.add_option("--scene", launch.firstScene)->group(kHidden);
}

void AddOwnOption(CLI::App& parser, const Program::Option& option) {
  if (bool* const* flag = std::get_if<bool*>(&option.value)) {
    parser.add_flag(option.name, **flag, option.help);
  } else {
    parser.add_option(option.name, *std::get<std::string*>(option.value), option.help);
  }
}

void Apply(const RawOptions& raw, Device& device) {
  SettingValues settings = *device.settings;
  // Later layers win: the shipped settings, then the file, then `--platform`. The platform is read
  // from the merged result, so a settings file can choose it too.
  if (raw.settingsFile) settings.OverrideFromFile(*raw.settingsFile);
  if (raw.platform) settings.Override("platform", *raw.platform);
  device.platform = ParsePlatform(std::get<std::string>(settings.At("platform")));
  device.settings = std::make_shared<SettingValues>(std::move(settings));

  if (raw.screen) device.screen = ParseScreen(*raw.screen);
  // The named folders go in front of the shipped ones in the order given: `--resources a
  // --resources b` is searched as a, b, then the game's own.
  device.resourceFolders.insert(device.resourceFolders.begin(), raw.resourceFolders.begin(), raw.resourceFolders.end());
}

void MakeDataFolder(const std::string& folder) {
  std::error_code error;
  // A folder that exists already is no error, so this can run at every start.
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error(fmt::format("can't make the data folder {}: {}", folder, error.message()));
}

}  // namespace

glm::ivec2 ParseScreen(std::string_view text) {
  const std::vector<std::string_view> sides = Split(text, 'x');
  // A side that is not a number becomes 0 and fails the range check. The count of parts is checked
  // as well, because "720" alone has the same front and back, and "720x9x1280" would otherwise
  // pass for 720x1280.
  const glm::ivec2 size{ParseNumber<int>(sides.front()).value_or(0), ParseNumber<int>(sides.back()).value_or(0)};
  if (sides.size() == 2 && std::min(size.x, size.y) >= kSmallestScreenSide &&
      std::max(size.x, size.y) <= kLargestScreenSide) {
    return size;
  }
  throw std::runtime_error(fmt::format("a screen size must be like 720x1280, each side from {} to {}, not \"{}\"",
                                       kSmallestScreenSide, kLargestScreenSide, text));
}

Device WithShippedContent(Device device) {
  device.version = Installation::Version();
  device.settings = std::make_shared<SettingValues>(SettingValues::Load(Installation::Path("settings.toml")));
  // Added behind the folders that the device already names, while the version, the settings and
  // the baked folder are replaced.
  device.resourceFolders.push_back(Installation::Path("resources"));
  device.bakedFolder = Installation::BakedFolder();
  return device;
}

int RunProgram(const Program& program, std::span<const char* const> commandLine,
               const std::function<int(Launch)>& run) {
  CLI::App parser(program.description, program.name);
  try {
    Launch launch{WithShippedContent(program.defaults)};
    RawOptions raw;
    AddSharedOptions(parser, launch, raw);
    for (const Program::Option& option : program.ownOptions) AddOwnOption(parser, option);
    parser.parse(static_cast<int>(commandLine.size()), commandLine.data());
    Apply(raw, launch.device);
    if (!launch.device.dataFolder.empty()) MakeDataFolder(launch.device.dataFolder);
    return run(std::move(launch));
  } catch (const CLI::Success& helpOrVersion) {
    // CLI11 reports `--help` and `--version` by throwing. These are exceptions of the standard
    // kind too, so they must be caught before the general handler, which would report them as
    // failures. `exit` prints the text and answers 0.
    return parser.exit(helpOrVersion);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", program.name, error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace mirvo
