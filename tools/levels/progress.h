// The running count of a long command, written to standard error. On a terminal it is one line that each step writes
// over; elsewhere, as in a log, that would be one endless line, so it is a line every few percent and one with the
// total at the end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace mirvo {

class Progress {
 public:
  /// Where the text goes.
  using Output = std::function<void(std::string_view text)>;

  /// Counts to `all` of `what`, such as "levels played", on standard error.
  Progress(std::size_t all, std::string what);
  Progress(std::size_t all, std::string what, bool onTerminal, Output output);

  /// One more is done.
  void Step();
  /// A line of its own, such as a fault, which the count must not write over.
  void Say(std::string_view line);

 private:
  std::size_t all_;
  std::string what_;
  bool onTerminal_;
  Output output_;
  std::size_t done_ = 0;
  /// On a terminal: the count stands at the end of the last line, which has no line break yet.
  bool countShown_ = false;
};

}  // namespace mirvo
