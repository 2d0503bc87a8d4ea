#include "levels/progress.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace mirvo {
namespace {

/// Off a terminal, a line each time the count passes another such share of the whole.
constexpr std::size_t kLinesInAll = 20;

void ToStandardError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

Progress::Progress(std::size_t all, std::string what)
    : Progress(all, std::move(what), isatty(STDERR_FILENO) != 0, ToStandardError) {}

Progress::Progress(std::size_t all, std::string what, bool onTerminal, Output output)
    : all_(all), what_(std::move(what)), onTerminal_(onTerminal), output_(std::move(output)) {}

void Progress::Step() {
  ++done_;
  const std::string count = fmt::format("  {} of {} {}", done_, all_, what_);
  if (onTerminal_) {
    // The spaces rub out the end of a longer line that was there.
    output_(fmt::format("\r{}    {}", count, done_ >= all_ ? "\n" : ""));
    countShown_ = done_ < all_;
  } else if (done_ >= all_ || done_ * kLinesInAll / all_ > (done_ - 1) * kLinesInAll / all_) {
    output_(count + "\n");
  }
}

void Progress::Say(std::string_view line) {
  output_(fmt::format("{}{}\n", std::exchange(countShown_, false) ? "\n" : "", line));
}

}  // namespace mirvo
