// mirvo-drive: plays the game by a script, without a window. See docs/driver.md.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "driver/script.h"

namespace mirvo {
namespace {

struct Options {
  std::string script;
  bool drawLists = false;
  bool log = false;
};

/// Keeps standard output for the answers: whatever a library prints there from now on goes to standard error.
std::FILE* ClaimStandardOutput() {
  // The copy keeps the real output open under a new descriptor. It has to be made before `dup2`
  // points the standard one at standard error, or the answers would go there too.
  std::FILE* const answers = fdopen(dup(STDOUT_FILENO), "w");
  if (!answers || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) throw std::runtime_error("can't write to standard output");
  return answers;
}

// Runs the whole script on one driver and turns its outcome into the exit code. A script file
// stops at its first failure, while commands from standard input go on after one.
int Drive(Launch launch, const Options& options) {
  const bool fromFile = !options.script.empty() && options.script != "-";
  std::ifstream file;
  if (fromFile) file.open(options.script);
  // On Linux a directory opens for reading without an error, so it needs a test of its own.
  if (fromFile && (!file || std::filesystem::is_directory(options.script))) {
    throw std::runtime_error("can't read " + options.script);
  }

  std::FILE* const answers = ClaimStandardOutput();
  // Both hooks come before the driver and so are destroyed after it: what the game logs while it
  // starts and while it quits is still printed.
  const LogHook faults(LogHook::Hears::AllFaults,
                       [](const LogMessage& message) { fmt::print(stderr, "error: {}\n", message.text); });
  const LogHook rest(LogHook::Hears::WhileEnabled, [&](const LogMessage& message) {
    // Faults are left to the hook above, or they would be printed twice.
    if (options.log && !message.IsFault()) fmt::print(stderr, "{}\n", message.text);
  });

  Driver driver(std::move(launch));
  driver.drawsFrames = options.drawLists;
  const auto print = [answers](const std::string& line) {
    fmt::print(answers, "{}\n", line);
    // A pipe is buffered in blocks, so without this a program that waits for an answer before it
    // sends the next command would hang.
    std::fflush(answers);
  };
  const bool finished =
      fromFile ? RunScript(driver, file, OnFailure::Stop, print) : RunScript(driver, std::cin, OnFailure::GoOn, print);
  return finished ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace mirvo

int main(int argc, char** argv) {
  using namespace mirvo;
  Options options;
  const Program program{
      .name = "mirvo-drive",
      .description = "Plays the game by a script, without a window.",
      .ownOptions = {{"script", "A file of commands; without one they come from standard input", &options.script},
                     {"--draw-lists", "Build the draw list in every frame", &options.drawLists},
                     {"--log", "Print the whole log to standard error, not only the errors", &options.log}},
  };
  return RunProgram(program, {argv, argv + argc}, [&](Launch launch) { return Drive(std::move(launch), options); });
}
