// What the level tools keep and show of their games: the tuning table beside the designs, the win rates of a whole
// play-through by band, and a plot of them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "levels/plan.h"

namespace mirvo {

/// Writes the whole file, and the folders it needs. Throws `std::runtime_error` when that fails.
void WriteTextFile(const std::string& path, std::string_view text);

/// One row a made level: what the tuning measured on its seeds, and what the level is made of.
class TuningTable {
 public:
  static std::string Path();
  static TuningTable Read(const std::string& path);
  struct Made {
    double winRate;
    int moves;
    /// `make --first-try F --seeds S` draws the level again.
    int firstTry, attempts, seeds;
    std::string summary;
  };
  void Set(const LevelPlan& plan, const Made& made);
  void Write(const std::string& path) const;

 private:
  /// By difficult chain, then number.
  std::map<std::pair<bool, int>, std::string> rows_;
};

struct PlayedLevel {
  int number = 0;
  bool difficult = false;
  int games = 0, wins = 0;
  std::vector<std::string> faults;

  double WinRate() const { return games == 0 ? 0 : static_cast<double>(wins) / games; }
};

struct WinReport {
  std::string text;
  /// No game hung or logged an error.
  bool faultless = true;
};

/// The win rates by band, how many levels lie outside their band, and every fault.
WinReport Summarise(const std::vector<PlayedLevel>& levels);

/// A line a level: its chain, number, games and wins.
void WriteWinTable(const std::vector<PlayedLevel>& levels, const std::string& path);

/// An SVG plot of the win rate by level, with the bands behind it.
void WritePlot(const std::vector<PlayedLevel>& levels, const std::string& path);

}  // namespace mirvo
