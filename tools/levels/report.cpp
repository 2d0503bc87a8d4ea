/*
 * Keeps the tuning results as a tab-separated table and turns played games into a text summary, a
 * table of wins and an SVG plot. The tuning table is read into rows keyed by chain and number,
 * changed a row at a time, and written back whole, so a caller that wants to keep earlier rows
 * reads before it sets and writes. The summary and the plot share one list of level stretches and
 * take the permitted win rates from `BandOf`. All three files go out through `WriteTextFile`.
 */
#include "levels/report.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/installation.h"

namespace mirvo {
namespace {

// The columns stand in the order in which `Set` formats a row, so the two must change together.
constexpr std::string_view kHeading = "chain\tlevel\tgoal\twin rate\tmoves\tfirst try\ttry\tseeds\tmade of";

struct Band {
  std::string_view name;
  bool difficult;
  int first, last;
};
// Both ends are inclusive. `WritePlot` takes the win band of a stretch's first level for all of
// it, so a stretch should not span levels with different bands.
constexpr Band kBands[] = {
    {"1 to 20", false, 1, 20},
    {"21 to 100", false, 21, 100},
    {"101 to 2000", false, 101, kLastLevel},
    {"difficult 1 to 20", true, 1, kDifficultLevels},
};

}  // namespace

void WriteTextFile(const std::string& path, std::string_view text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary);
  file << text;
  // Flushing here brings out a failure of the buffered write, and a file that never opened fails
  // here too.
  if (!file.flush()) throw std::runtime_error("can't write " + path);
}

std::string TuningTable::Path() { return Installation::Path("tools/levels/tuning.tsv"); }

// A file that can't be opened gives an empty table, without an error.
TuningTable TuningTable::Read(const std::string& path) {
  TuningTable table;
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    std::istringstream cells(line);
    std::string chain;
    int number = 0;
    // The line is kept as it is, so rows that aren't set again keep their text. Of two rows for
    // one level the later wins, and a line without a chain and number is dropped.
    if (cells >> chain >> number) table.rows_[{chain == "difficult", number}] = line;
  }
  return table;
}

void TuningTable::Set(const LevelPlan& plan, const Made& made) {
  rows_[{plan.difficult, plan.number}] = fmt::format(
      "{}\t{}\t{}\t{:.2f}\t{}\t{}\t{}\t{}\t{}", plan.difficult ? "difficult" : "main", plan.number,
      static_cast<int>(plan.goal), made.winRate, made.moves, made.firstTry, made.attempts, made.seeds, made.summary);
}

void TuningTable::Write(const std::string& path) const {
  std::string text = fmt::format("{}\n", kHeading);
  // The map sorts false before true, so the main chain comes first, each chain by number.
  for (const auto& [key, row] : rows_) text += row + '\n';
  WriteTextFile(path, text);
}

WinReport Summarise(const std::vector<PlayedLevel>& levels) {
  WinReport report;
  std::string& text = report.text;
  const auto out = std::back_inserter(text);
  fmt::format_to(out, "{:<20}{:>8}{:>10}{:>12}{:>12}{:>14}\n", "levels", "games", "won", "lowest", "highest",
                 "out of band");
  for (const Band& band : kBands) {
    int games = 0, wins = 0, outside = 0;
    // Starting at the opposite ends lets the first level set both.
    double lowest = 1, highest = 0;
    for (const PlayedLevel& level : levels) {
      if (level.difficult != band.difficult || level.number < band.first || level.number > band.last) continue;
      games += level.games;
      wins += level.wins;
      lowest = std::min(lowest, level.WinRate());
      highest = std::max(highest, level.WinRate());
      outside += !BandOf(level.number, level.difficult).Contains(level.WinRate());
    }
    // Also keeps the share below from dividing by zero. That share pools the games: 1 win of 10
    // and 30 of 30 give 77.5%, not the 55% that averaging the two levels would.
    if (games == 0) continue;
    fmt::format_to(out, "{:<20}{:>8}{:>9.1f}%{:>11.0f}%{:>11.0f}%{:>14}\n", band.name, games, 100.0 * wins / games,
                   100 * lowest, 100 * highest, outside);
  }
  for (const PlayedLevel& level : levels) {
    for (const std::string& fault : level.faults) {
      fmt::format_to(out, "{}level {}: {}\n", level.difficult ? "difficult " : "", level.number, fault);
      report.faultless = false;
    }
  }
  return report;
}

void WriteWinTable(const std::vector<PlayedLevel>& levels, const std::string& path) {
  std::string text = "chain\tlevel\tgames\twins\n";
  for (const PlayedLevel& level : levels) {
    text +=
        fmt::format("{}\t{}\t{}\t{}\n", level.difficult ? "difficult" : "main", level.number, level.games, level.wins);
  }
  WriteTextFile(path, text);
}

void WritePlot(const std::vector<PlayedLevel>& levels, const std::string& path) {
  constexpr double kWidth = 1000, kHeight = 320, kLeft = 50, kRight = 20, kTop = 20, kBottom = 40;
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  // Level 1 lands at 50 and level 2000 at 980. SVG counts y downwards, so a rate of 1 lies at 20
  // and a rate of 0 at 280.
  const auto x = [&](int level) { return kLeft + plotWidth * (level - 1) / (kLastLevel - 1); };
  const auto y = [&](double rate) { return kTop + plotHeight * (1 - rate); };
  std::string svg = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" font-family="sans-serif" font-size="12">)"
      "\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
      kWidth, kHeight);
  const auto out = std::back_inserter(svg);
  // Drawn first, since later shapes cover earlier ones. The extra pixel of width closes the gap of
  // about half a pixel between one stretch's last level and the next one's first.
  for (const Band& band : kBands) {
    if (band.difficult) continue;
    const WinBand rates = BandOf(band.first, false);
    fmt::format_to(out,
                   R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="#dff0d8"/>)"
                   "\n",
                   x(band.first), y(rates.high), x(band.last) - x(band.first) + 1, y(rates.low) - y(rates.high));
  }
  for (int tick = 0; tick <= 4; ++tick) {
    const double rate = tick / 4.0;
    fmt::format_to(
        out,
        R"(<line x1="{}" x2="{}" y1="{:.1f}" y2="{:.1f}" stroke="#ccc"/><text x="{}" y="{:.1f}" text-anchor="end">{:.0f}%</text>)"
        "\n",
        kLeft, kWidth - kRight, y(rate), y(rate), kLeft - 6, y(rate) + 4, 100 * rate);
  }
  // Labels 1, 250, 500 and so on to 2000: the first step is shorter, to land on round numbers.
  for (int level = 1; level <= kLastLevel; level = level == 1 ? 250 : level + 250) {
    fmt::format_to(out,
                   R"(<text x="{:.1f}" y="{}" text-anchor="middle">{}</text>)"
                   "\n",
                   x(level), kHeight - kBottom + 18, level);
  }
  fmt::format_to(out,
                 R"(<text x="{}" y="{}" text-anchor="middle">level</text>)"
                 "\n",
                 kLeft + plotWidth / 2, kHeight - 4);
  for (const PlayedLevel& level : levels) {
    if (level.difficult) continue;
    const bool inside = BandOf(level.number, false).Contains(level.WinRate());
    fmt::format_to(out,
                   R"(<circle cx="{:.1f}" cy="{:.1f}" r="1.6" fill="{}"/>)"
                   "\n",
                   x(level.number), y(level.WinRate()), inside ? "#3a6fd8" : "#d83a3a");
  }
  svg += "</svg>\n";
  WriteTextFile(path, svg);
}

}  // namespace mirvo
