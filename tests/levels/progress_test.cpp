#include "levels/progress.h"

#include <fmt/core.h>

#include <algorithm>

#include "gmock/gmock.h"

namespace mirvo {
namespace {

using testing::ElementsAreArray;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(ProgressTest, WritesOverOneLineOnATerminalAndElsewhereALineEveryFewPercent) {
  const struct {
    bool onTerminal;
    std::size_t all;
    /// The steps after which a fault is said.
    std::vector<std::size_t> faultsAfter;
    std::vector<std::string> lines;
  } kCases[] = {
      {true, 3, {}, {"\r  1 of 3 done    \r  2 of 3 done    \r  3 of 3 done    "}},
      {true, 3, {1}, {"\r  1 of 3 done    ", "fault", "\r  2 of 3 done    \r  3 of 3 done    "}},
      // Said after the count has ended its line, the fault needs no break of its own.
      {true, 1, {1}, {"\r  1 of 1 done    ", "fault"}},
      {false, 3, {}, {"  1 of 3 done", "  2 of 3 done", "  3 of 3 done"}},
      {false, 3, {2}, {"  1 of 3 done", "  2 of 3 done", "fault", "  3 of 3 done"}},
      {false, 100, {}, {}},
      {false, 2020, {}, {}},
      {false, 7, {}, {}},
  };
  for (const auto& [onTerminal, all, faultsAfter, lines] : kCases) {
    std::string text;
    Progress progress(all, "done", onTerminal, [&](std::string_view written) { text += written; });
    for (std::size_t step = 1; step <= all; ++step) {
      progress.Step();
      if (std::ranges::count(faultsAfter, step) > 0) progress.Say("fault");
    }
    SCOPED_TRACE(testing::Message() << "on a terminal " << onTerminal << ", " << all);
    ASSERT_TRUE(text.ends_with('\n'));
    if (!lines.empty()) {
      EXPECT_THAT(Lines(text), ElementsAreArray(lines));
      continue;
    }
    // One line each twentieth of the way, at the step that reaches it, and the last of them is the total.
    std::vector<std::string> expected;
    for (std::size_t share = 1; share <= 20; ++share) {
      const std::size_t step = (all * share + 19) / 20;
      const std::string line = fmt::format("  {} of {} done", step, all);
      if (expected.empty() || expected.back() != line) expected.push_back(line);
    }
    EXPECT_THAT(Lines(text), ElementsAreArray(expected));
  }
}

}  // namespace
}  // namespace mirvo
