// mirvo-levels: makes the levels from level 21 on and the difficult ones, plays them all, and checks them.
//
//   mirvo-levels make [FIRST [LAST]] [--difficult]   draws and tunes those levels (by default all) and writes them
//   mirvo-levels play [--seeds N] [--first-seed S]   has the bot play every level and gives the win rates by band
//   mirvo-levels check                               checks every level file and the champion table
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "host/installation.h"
#include "levels/checks.h"
#include "levels/composer.h"
#include "levels/progress.h"
#include "levels/report.h"
#include "levels/sheet.h"
#include "levels/tuner.h"
#include "levels/workers.h"

namespace mirvo {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kTuningSeeds = 40;
/// Far from the tuning seeds.
constexpr int kFirstCheckingSeed = 10'001;

std::string Resources() { return Installation::Path("resources"); }

// Filters the chain, so numbers without a plan, such as the first twenty of the main chain, are
// passed over silently and the result may be empty. PlanOf throws for them instead.
std::vector<LevelPlan> Chosen(int first, int last, bool difficult) {
  std::vector<LevelPlan> plans;
  for (const LevelPlan& plan : PlanChain()) {
    if (plan.difficult == difficult && plan.number >= first && plan.number <= last) plans.push_back(plan);
  }
  return plans;
}

// Tunes each plan in a worker, which hands its result back as JSON text. The second callback does
// the writing of level files and table rows, so a field added to the result has to be added in
// both callbacks. A level counts as missed when it has no file or its win rate is out of its band.
int MakeOnce(const std::vector<LevelPlan>& plans, int jobs, const std::string& folder, int firstTry, int seeds) {
  // Read before the workers start, so a fault in the designs ends the run before a level is drawn.
  const Designs designs = Designs::Read(folder);
  // Starts from the table on disk, so that the rows of levels outside this run are kept when it is
  // written again below.
  TuningTable table = TuningTable::Read(TuningTable::Path());
  std::size_t missed = 0;
  Progress progress(plans.size(), "levels made");
  RunInWorkers(
      jobs, plans.size(),
      [&](std::size_t job) {
        const TunedLevel tuned = Tune(plans[job], designs, seeds, firstTry);
        return Json{{"file", tuned.file},         {"rate", tuned.winRate}, {"moves", tuned.moves},
                    {"attempts", tuned.attempts}, {"band", tuned.inBand},  {"summary", tuned.summary},
                    {"faults", tuned.faults}}
            .dump();
      },
      [&](std::size_t job, const std::string& answer) {
        const LevelPlan& plan = plans[job];
        // An empty answer means that the worker gave no result. It becomes a null value, which has
        // to be tested for before a field is looked up.
        const Json result = answer.empty() ? Json() : Json::parse(answer);
        if (result.is_null() || result["file"].get<std::string>().empty()) {
          progress.Say(fmt::format("{}: no candidate could be played{}", plan.ResourceName(),
                                   result.is_null() ? "" : ": " + result["faults"].dump()));
          ++missed;
        } else {
          // A level out of its band is still written and gets its row; it is reported and makes
          // the exit status a failure, but the file is there to play.
          WriteTextFile(fmt::format("{}/{}.json", Resources(), plan.ResourceName()), result["file"].get<std::string>());
          table.Set(plan, {result["rate"], result["moves"], firstTry, result["attempts"], seeds, result["summary"]});
          if (!result["band"].get<bool>()) {
            progress.Say(fmt::format("{}: the bot wins {:.0f}%, out of its band", plan.ResourceName(),
                                     100 * result["rate"].get<double>()));
            ++missed;
          }
          // These are told for information and don't count as misses, as the level was made
          // without what was dropped.
          for (const Json& fault : result["faults"])
            progress.Say(fmt::format("{}: dropped {}", plan.ResourceName(), fault.get<std::string>()));
        }
        progress.Step();
      });
  table.Write(TuningTable::Path());
  fmt::print("{} levels made, {} missed\n", plans.size() - missed, missed);
  return missed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// Makes the levels, and then draws again from later tries each that came out with the board of another level.
int Make(std::vector<LevelPlan> plans, int jobs, const std::string& folder, int firstTry, int seeds) {
  // Round n starts at try `firstTry` + 10n, so with a first try of 0 the rounds start at 10, 20,
  // 30 and 40 and don't begin again with the candidates that led to the repeat.
  constexpr int kTriesFurther = 10;
  constexpr int kRounds = 4;
  int status = MakeOnce(plans, jobs, folder, firstTry, seeds);
  for (int round = 1; round <= kRounds; ++round) {
    std::vector<std::string> faults;
    // Read again in each round, because the round before has rewritten some files. This is the
    // chain on disk and not just the levels asked for, so a run for a few levels can draw others
    // again too.
    const std::vector<ChainLevel> chain = ReadChain(Resources(), faults);
    plans.clear();
    for (const ChainLevel* const repeated : RepeatedBoards(chain)) {
      // The levels made by hand are left alone even if they repeat a board; PlanOf has no plan for
      // them and would throw.
      if (repeated->difficult || repeated->number >= kFirstGeneratedLevel) {
        plans.push_back(PlanOf(repeated->number, repeated->difficult));
      }
    }
    if (plans.empty()) break;
    fmt::print("{} levels repeat another's board, and are drawn again\n", plans.size());
    status = MakeOnce(plans, jobs, folder, firstTry + round * kTriesFurther, seeds);
  }
  return status;
}

// Plays the same seeds on each level of both chains, one level a job, and sums up once all answers
// are in. With the defaults a level has 20 games, on seeds 10001 to 10020.
int Play(int seeds, int firstSeed, int jobs, const std::string& plot, const std::string& table) {
  std::vector<LevelPlan> plans;
  // The plans are built here, with just the number and the chain, because PlanChain leaves out the
  // first twenty levels, which are to be played as well.
  for (int number = 1; number <= kLastLevel; ++number) plans.push_back({.number = number});
  for (int number = 1; number <= kDifficultLevels; ++number) plans.push_back({.number = number, .difficult = true});
  // Filled by job number, so the report keeps the order of `plans` whichever worker answers first.
  std::vector<PlayedLevel> played(plans.size());
  Progress progress(plans.size(), "levels played");
  RunInWorkers(
      jobs, plans.size(),
      [&](std::size_t job) {
        const LevelPlan& plan = plans[job];
        const std::string file = ReadResourceText(Resources(), plan.ResourceName() + ".json");
        // The list of faults is there from the start, so the reading side finds an array even when
        // no game had one.
        Json result{{"wins", 0}, {"faults", Json::array()}};
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
          const GameResult game = PlayGame(file, plan, static_cast<std::uint64_t>(seed));
          result["wins"] = result["wins"].get<int>() + (game.Won() ? 1 : 0);
          for (const std::string& fault : GameFaults(game))
            result["faults"].push_back(fmt::format("seed {}: {}", seed, fault));
        }
        return result.dump();
      },
      [&](std::size_t job, const std::string& answer) {
        PlayedLevel& level = played[job];
        level.number = plans[job].number;
        level.difficult = plans[job].difficult;
        // Set before the answer is looked at, so a level whose process died still shows how many
        // games it was meant to have.
        level.games = seeds;
        if (answer.empty()) {
          level.faults.emplace_back("the process died");
        } else {
          const Json result = Json::parse(answer);
          level.wins = result["wins"];
          for (const Json& fault : result["faults"]) level.faults.push_back(fault);
        }
        progress.Step();
      });
  const WinReport report = Summarise(played);
  fmt::print("{}", report.text);
  if (!plot.empty()) WritePlot(played, plot);
  if (!table.empty()) WriteWinTable(played, table);
  return report.faultless ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Draws one candidate without tuning it or writing a file. For the same try, load and designs it
// comes out the same each time.
int Draw(int number, bool difficult, int attempt, double load, const std::string& folder) {
  const Designs designs = Designs::Read(folder);
  const Composition drawn =
      Compose(PlanOf(number, difficult), designs, DrawSeed(PlanOf(number, difficult), attempt), load);
  // The notes and faults go to stderr, so that stdout holds just the level and can be sent to a
  // file.
  fmt::print(stderr, "{}\n", drawn.summary);
  for (const std::string& fault : ContentFaults(drawn.level)) fmt::print(stderr, "{}\n", fault);
  fmt::print("{}", ExploringFile(drawn.level));
  // A candidate with faults still counts as success here, since the command is for looking at it.
  return EXIT_SUCCESS;
}

// Gathers every fault before printing, rather than stopping at the first. ChainFaults compares
// levels with one another and so needs all of them; the checks of a single level run on whatever
// could be read.
int Check() {
  std::vector<std::string> faults;
  const std::vector<ChainLevel> chain = ReadChain(Resources(), faults);
  // Has to be taken before the list is filled with other faults, as it is asked again at the end.
  const bool whole = faults.empty();
  if (whole) faults = ChainFaults(chain);
  for (const ChainLevel& each : chain) {
    std::vector<std::string> own = ContentFaults(each.level);
    // Levels 1 to 20 of the main chain are made by hand and so aren't held to the tuner's rules.
    if (each.difficult || each.number >= kFirstGeneratedLevel) {
      for (std::string& fault : TuningFaults(each.level)) own.push_back(std::move(fault));
    }
    for (const std::string& fault : own) faults.push_back(fmt::format("{}: {}", each.name, fault));
  }
  for (std::string& fault : ChampionFaults(ReadChampionTable(Resources()), TutorialLevels(Resources()))) {
    faults.push_back(std::move(fault));
  }
  for (const std::string& fault : faults) fmt::print("{}\n", fault);
  if (!whole) fmt::print("Levels are missing or malformed, so the chain was not checked as a whole\n");
  fmt::print("{} levels, {} faults\n", chain.size(), faults.size());
  return faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace mirvo

// Whatever goes wrong, from the options on, is told and ends the program.
int main(int argc, char** argv) try {
  using namespace mirvo;
  CLI::App app("Makes, plays and checks the levels.", "mirvo-levels");
  // Exactly one subcommand has to be given, so one of the branches after the parse is taken.
  app.require_subcommand(1);
  // The variables carry the defaults, and capture_default_str copies the value of that moment into
  // the help, so each must be set before its option is added.
  int jobs = ProcessorCount();
  app.add_option("--jobs", jobs, "Processes at once")->capture_default_str();

  // `make` and `draw` share these three and `designs`, which works because one subcommand runs at
  // a time.
  int first = kFirstGeneratedLevel, last = kLastLevel;
  bool difficult = false;
  CLI::App* const make = app.add_subcommand("make", "Draw and tune levels, and write their files");
  make->add_option("first", first, "The first level to make");
  make->add_option("last", last, "The last; by default the first, when it is given");
  make->add_flag("--difficult", difficult, "Make difficult levels 1 to 20");
  std::string designs = Designs::Folder();
  make->add_option("--designs", designs, "Where the shapes and motifs are")->capture_default_str();
  int firstTry = 0;
  make->add_option("--first-try", firstTry, "Draw other candidates: those from this try on")->capture_default_str();
  int tuningSeeds = kTuningSeeds;
  make->add_option("--seeds", tuningSeeds, "Games a candidate, on seeds from 1")->capture_default_str();
  std::vector<int> listed;
  make->add_option("--levels", listed, "These levels, in place of a range");

  int seeds = 20, firstSeed = kFirstCheckingSeed;
  std::string plot, winTable;
  CLI::App* const play = app.add_subcommand("play", "Have the bot play every level, and give the win rates");
  play->add_option("--seeds", seeds, "Games a level")->capture_default_str();
  play->add_option("--first-seed", firstSeed, "The first game's seed")->capture_default_str();
  play->add_option("--plot", plot, "Also draw the win rates into this SVG file");
  play->add_option("--table", winTable, "Also write each level's win rate into this file");

  int attempt = 0;
  double load = 1;
  CLI::App* const draw = app.add_subcommand("draw", "Print a candidate for a level, as a try of `make` draws it");
  draw->add_option("first", first, "The level")->required();
  draw->add_flag("--difficult", difficult, "Of the difficult chain");
  draw->add_option("--try", attempt, "Which try, from 0")->capture_default_str();
  draw->add_option("--load", load, "How much the goal asks for, about 1")->capture_default_str();
  draw->add_option("--designs", designs, "Where the shapes and motifs are")->capture_default_str();

  std::vector<int> sampled;
  // Under `sheet`, --difficult takes level numbers; under `make` and `draw` it is a plain flag.
  std::vector<int> sampledDifficult;
  std::string sheetFile;
  CLI::App* const sheet = app.add_subcommand("sheet", "Draw sample boards into one picture");
  sheet->add_option("png", sheetFile, "The picture to write")->required();
  sheet->add_option("levels", sampled, "Levels of the main chain");
  sheet->add_option("--difficult", sampledDifficult, "Difficult levels");

  CLI::App* const check = app.add_subcommand("check", "Check every level file and the champion table");
  // On a bad option or --help this prints the message and returns from main by itself, so the
  // catch below sees the errors of the commands.
  CLI11_PARSE(app, argc, argv);
  {
    if (*make) {
      // `make --difficult` stands for 1 to 20 of the difficult chain, `make 30` for level 30 alone
      // and `make 30 35` for 30 to 35. Both tests ask whether the option was given, as its value
      // can't tell a default from the same number typed in.
      if (difficult && make->count("first") == 0) first = 1, last = kDifficultLevels;
      if (make->count("first") > 0 && make->count("last") == 0) last = first;
      std::vector<LevelPlan> plans = Chosen(first, last, difficult);
      if (!listed.empty()) {
        plans.clear();
        // The list replaces the range altogether and keeps its own order. A number without a plan
        // throws here and ends the program before anything is made.
        for (const int number : listed) plans.push_back(PlanOf(number, difficult));
      }
      return Make(plans, jobs, designs, firstTry, tuningSeeds);
    }
    if (*draw) return Draw(first, difficult, attempt, load, designs);
    if (*play) return Play(seeds, firstSeed, jobs, plot, winTable);
    if (*check) return Check();
    if (*sheet) {
      std::vector<SheetLevel> levels;
      levels.reserve(sampled.size() + sampledDifficult.size());
      for (const int number : sampled) levels.push_back({number, false});
      for (const int number : sampledDifficult) levels.push_back({number, true});
      DrawSheet(levels, sheetFile);
      return EXIT_SUCCESS;
    }
  }
  return EXIT_FAILURE;
} catch (const std::exception& error) {
  fmt::print(stderr, "mirvo-levels: {}\n", error.what());
  return EXIT_FAILURE;
}
