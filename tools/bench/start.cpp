// The game itself, build/mirvo, started as a player starts it, in a window on a virtual X server of its own.
#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "bench/bench.h"
#include "driver/driver.h"
#include "driver/scratch_folder.h"
#include "engine/render/draw_list.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kLongestStart = 20s;
constexpr auto kPoll = 1ms;

fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
  return now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
}

/// A child process, ended with SIGTERM when this goes, as a desktop ends a program that it closes.
class Process {
 public:
  /// Its standard output and error go to `output`; `extraEnvironment` holds "NAME=value" lines over this one's. The
  /// kept descriptor stays open in the child.
  Process(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment, const fs::path& output,
          int keptDescriptor = -1) {
    std::vector<std::string> environment = extraEnvironment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string_view line = *entry;
      const std::string_view name = line.substr(0, line.find('=') + 1);
      if (std::ranges::none_of(extraEnvironment, [&](const std::string& own) { return own.starts_with(name); })) {
        environment.emplace_back(line);
      }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (keptDescriptor >= 0) posix_spawn_file_actions_adddup2(&actions, keptDescriptor, keptDescriptor);
    const int status = posix_spawnp(&pid_, arguments.front().c_str(), &actions, nullptr, Pointers(arguments).data(),
                                    Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0) throw std::runtime_error(fmt::format("{} could not start: {}", arguments.front(), status));
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { End(); }

  int Pid() const { return pid_; }
  bool HasExited() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
    return pid_ == 0;
  }
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  pid_t pid_ = 0;
};

/// A virtual X server on a display number that it picks itself, as a desktop's would be.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const fs::path& folder) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("no pipe for the X server");
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                             "1920x1080x24", "-nolisten", "tcp", "-noreset"},
                    std::vector<std::string>{}, folder / "xvfb.log", ends[1]);
    close(ends[1]);
    std::string number;
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
    close(ends[0]);
    if (number.empty()) throw std::runtime_error("The virtual X server did not start: see xvfb.log");
    name_ = ":" + number;
  }

  const std::string& Name() const { return name_; }

 private:
  std::optional<Process> server_;
  std::string name_;
};

bool HasProgram(const std::string& name) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    if (access((fs::path(folder) / name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

/// The resident megabytes of the files of the graphics driver and what only it loads: its code, its compiler's, and
/// its cache of compiled shaders.
double GraphicsDriverMegabytes(int pid) {
  constexpr std::array kDriverFiles{
      "/dri/",  "libLLVM", "libGL",     "libEGL", "libgbm",     "libglapi",         "libgallium",
      "libdrm", "libz3",   "libvulkan", "libelf", "libsensors", "mesa_shader_cache"};
  constexpr double kKilobytesPerMegabyte = 1024;
  std::ifstream maps(fmt::format("/proc/{}/smaps", pid));
  double kilobytes = 0;
  bool isDriver = false;
  for (std::string line; std::getline(maps, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line.front())) && line.find('-') < line.find(' ')) {
      isDriver =
          std::ranges::any_of(kDriverFiles, [&](const char* part) { return line.find(part) != std::string::npos; });
    } else if (isDriver && line.starts_with("Rss:")) {
      kilobytes += std::stod(line.substr(line.find(':') + 1));
    }
  }
  return kilobytes / kKilobytesPerMegabyte;
}

/// Milliseconds from the start of the process, and the processor time of all its threads until the first frame.
struct Moments {
  double window = 0, renderer = 0, firstFrame = 0, processor = 0;
};

/// What the library loaded into the game noted; empty until the first frame is among it.
std::optional<Moments> ReadMoments(const fs::path& file, std::int64_t started) {
  std::ifstream noted(file);
  std::map<std::string, double> moments;
  std::string what;
  for (std::int64_t moment = 0; noted >> what >> moment;) {
    moments[what] = static_cast<double>(what == "processor" ? moment : moment - started) / 1e6;
  }
  if (!moments.contains("present")) return std::nullopt;
  return Moments{.window = moments["window"],
                 .renderer = moments["renderer"],
                 .firstFrame = moments["present"],
                 .processor = moments["processor"]};
}

struct Start {
  Moments moments;
  Memory memory;
  double graphicsDriver = 0;
};

/// Starts the game for a new player, with its home on a fresh folder: answers when its first frame was shown, and
/// what is resident once it has run `settle` more. Throws when the game shows nothing or says that something failed.
Start StartGame(const VirtualDisplay& display, std::chrono::milliseconds settle) {
  const ScratchFolder home;
  const fs::path noted = fs::path(home.Path()) / "first-present";
  const fs::path output = fs::path(home.Path()) / "output";
  std::vector<std::string> environment{"DISPLAY=" + display.Name(), "HOME=" + home.Path(),
                                       "XDG_DATA_HOME=" + home.Path(),
                                       "LD_PRELOAD=" + (BuildFolder() / "mirvo-first-present.so").string(),
                                       "MIRVO_FIRST_PRESENT_FILE=" + noted.string()};
  // A machine without a sound card still mixes, for nobody.
  if (!fs::exists("/dev/snd")) environment.emplace_back("SDL_AUDIODRIVER=dummy");

  const std::int64_t started = MonotonicNanoseconds();
  Process game({(BuildFolder() / "mirvo").string()}, environment, output);
  const auto deadline = std::chrono::steady_clock::now() + kLongestStart;
  std::optional<Moments> moments;
  while (!(moments = ReadMoments(noted, started))) {
    if (game.HasExited()) throw std::runtime_error("The game ended before its first frame");
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The game showed no frame");
    std::this_thread::sleep_for(kPoll);
  }
  std::this_thread::sleep_for(settle);
  const Start start{
      .moments = *moments, .memory = ProcessMemory(game.Pid()), .graphicsDriver = GraphicsDriverMegabytes(game.Pid())};
  if (game.HasExited()) throw std::runtime_error("The game ended on its own");
  game.End();

  std::ifstream said(output);
  std::stringstream text;
  text << said.rdbuf();
  if (!text.str().empty()) throw std::runtime_error("The game said: " + text.str());
  return start;
}

}  // namespace

MIRVO_BENCHMARK(start, "build/mirvo starts in a window for a new player: its first frame, and what it holds") {
  if (!HasProgram("Xvfb")) {
    fmt::print("  skipped: there is no Xvfb to give the game a window\n");
    return;
  }
  const ScratchFolder folder;
  const VirtualDisplay display(folder.Path());

  // The first start finds the game's files on disk rather than in the caches, as the first start after an install
  // does; the figure that the target holds to is of the starts after it.
  constexpr int kStarts = 11;
  std::vector<Moments> starts;
  starts.reserve(kStarts);
  for (int run = 0; run < kStarts; ++run) starts.push_back(StartGame(display, 0ms).moments);
  bench.Report("first frame, first start", starts.front().firstFrame, "ms");
  std::sort(starts.begin() + 1, starts.end(),
            [](const Moments& a, const Moments& b) { return a.firstFrame < b.firstFrame; });
  // The slowest start is mostly a measure of what else the machine is doing; a player's start is the median one.
  const Moments& median = starts[starts.size() / 2 + 1];
  bench.Report("first frame, slowest of the next", starts.back().firstFrame, "ms");
  bench.Report("first frame, median of the next", median.firstFrame, "ms", AtMost(400));
  bench.Report("  before the window", median.window, "ms");
  bench.Report("  window and graphics driver", median.renderer - median.window, "ms");
  bench.Report("  first scene and frame", median.firstFrame - median.renderer, "ms");
  // The same but for the graphics driver's part in it, and the upload of the textures: the processor time of the
  // game's own code, here, in a run of its own.
  FrameTimes ownPart;
  std::optional<Engine> engine;
  DrawList list;
  ownPart.Measure([&] {
    engine.emplace(bench.device);
    engine->Boot(Launch{}.firstScene);
    engine->Step(Driver::kFrame, &list);
  });
  engine.reset();
  bench.Report("  of it the game's own work", ownPart.Max(), "ms");
  bench.Report("processor time until then", median.processor, "ms");

  // The virtual display has no graphics card, so the driver draws on the processor, in the game's process. The memory
  // that it allocates there can't be told from the game's, and counts.
  const Start shown = StartGame(display, 5s);
  bench.Report("resident, first screen + 5 s", shown.memory.resident, "MB");
  bench.Report("  of it the driver's files", shown.graphicsDriver, "MB");
  bench.Report("resident, driver's files aside", shown.memory.resident - shown.graphicsDriver, "MB", AtMost(150));
}

}  // namespace mirvo
