/*
 * Builds candidate level boards from a plan and writes level data out as level file text. Compose
 * runs one Composer, which picks a shape, lays its grids, chooses colours, places the goal pieces
 * and then adds other ideas on the cells still free, so the goal has first call on the board. The
 * steps share one half-built level, one random stream and one failure flag. A candidate that fails
 * on the way, or that ContentFaults objects to, is still returned, with a summary that starts with
 * "failed: ". Row 0 is the bottom row throughout, and the text lists the top row first.
 */
#include "levels/composer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/random.h"
#include "levels/checks.h"

namespace mirvo {
namespace {

using Keys = std::span<const std::string_view>;

// Chains of keys, the weakest first: a level knows a prefix of each.
constexpr std::string_view kColours[] = {"A", "B", "C", "D", "E", "F"};
constexpr std::string_view kCrates[] = {"B1", "B2", "B3", "B4", "B5"};
constexpr std::string_view kJelly[] = {"A1", "A2", "A3", "A4"};
constexpr std::string_view kWeb[] = {"B"};
constexpr std::string_view kIce[] = {"ICE1", "ICE2", "ICE3", "ICE4"};
constexpr std::string_view kCakes[] = {"Z1", "Z2", "Z3", "Z4"};
constexpr std::string_view kCookies[] = {"Y1", "Y2"};
constexpr std::string_view kPinkPots[] = {"SJ5", "SJ4", "SJ3", "SJ2", "SJ1"};
constexpr std::string_view kBluePots[] = {"SJ10", "SJ9", "SJ8", "SJ7", "SJ6"};
constexpr std::string_view kMagicBall[] = {"MQ"};
constexpr std::string_view kHoneyJars[] = {"MFG1", "MFG2"};
constexpr std::string_view kColourBomb[] = {"G"};
constexpr std::string_view kBears[] = {"S1", "S2", "S3", "S4"};
// PlaceClams draws at random from the keys here that the plan knows, testing each by itself, so
// the order of the two clam lists does not act as a scale of strength.
constexpr std::string_view kFishClams[] = {"YU2", "YU3", "YU1"};
constexpr std::string_view kEmptyClams[] = {"YU5", "YU6", "YU4"};

constexpr int kSpawnWeight = 100;
constexpr int kPlaceholderMoves = 30;
constexpr int kTries = 40;
constexpr int kFewestIdeas = 2, kMostIdeas = 3;
/// Of the playable cells, at most this share may hold pieces that do not move, so that there is room to play.
constexpr double kMostFixedShare = 0.3;

// Names the grid of the level that Put writes to: a cover above the piece, the piece itself, or
// what lies under it.
enum class Layer { Top, Obj, Down };

enum class Idea { Crates, Jelly, Webs, Ice, Cakes, Cookies, PinkPots, BluePots, MagicBalls, HoneyJars, Gift };

// One row of the idea table. AddIdeas tests only the first key to see whether the plan knows the
// idea, and Strength walks the keys in order, so the first must be the one met earliest. The
// fewest and most count cells, and AddIdea scales the most by the load.
struct IdeaInfo {
  Idea idea;
  std::string_view name;
  Layer layer;
  Keys keys;
  /// Whether its pieces stay where they are: they stay off the cells that refill the columns.
  bool fixed;
  int fewest, most;
};

constexpr IdeaInfo kIdeas[] = {
    {Idea::Crates, "crates", Layer::Top, kCrates, false, 6, 20},
    {Idea::Jelly, "jelly", Layer::Top, kJelly, false, 6, 24},
    {Idea::Webs, "webs", Layer::Top, kWeb, false, 6, 20},
    {Idea::Ice, "ice", Layer::Down, kIce, false, 6, 26},
    {Idea::Cakes, "cakes", Layer::Obj, kCakes, true, 4, 14},
    {Idea::Cookies, "cookies", Layer::Obj, kCookies, false, 4, 14},
    {Idea::PinkPots, "pink pots", Layer::Obj, kPinkPots, true, 4, 12},
    {Idea::BluePots, "blue pots", Layer::Obj, kBluePots, true, 4, 12},
    {Idea::MagicBalls, "magic balls", Layer::Obj, kMagicBall, true, 1, 3},
    {Idea::HoneyJars, "honey jars", Layer::Obj, kHoneyJars, false, 2, 4},
    {Idea::Gift, "a colour bomb", Layer::Obj, kColourBomb, false, 1, 1},
};

/// Which ideas go with a goal: ice or a magic ball would keep honey off cells for good, and spilt honey would keep
/// penguins under it.
bool Suits(Idea idea, Goal goal) {
  switch (idea) {
    case Idea::Ice:
    case Idea::MagicBalls: return goal != Goal::Honey;
    case Idea::Jelly: return goal != Goal::Cherries;
    case Idea::HoneyJars: return goal == Goal::Honey || goal == Goal::Bears || goal == Goal::Fish;
    default: return true;
  }
}

// Gives "key#part#0". Part 0 stands for a piece without numbered parts and writes the random key
// in the middle, while a part of a larger piece keeps its number: ("CM", 3) gives "CM#3#0".
std::string ObjText(std::string_view key, int part = 0) {
  return fmt::format("{}#{}#0", key, part == 0 ? std::string(kRandomKey) : std::to_string(part));
}

// Composes one candidate. It keeps references to the plan and the designs and a pointer to a shape
// among them, so both must outlive it. Draws come from one seeded stream, so adding, dropping or
// reordering a draw changes the level that a seed gives.
class Composer {
 public:
  Composer(const LevelPlan& plan, const Designs& designs, std::uint64_t seed, double load)
      : plan_(plan), designs_(designs), random_(seed), load_(load) {}

  // Meant to run once, since it moves the composition out at the end; Failed can still be asked
  // afterwards. The order matters: LayFloor needs the shape, IsFree needs the grids that LayFloor
  // fills, and the ideas must see the goal pieces to keep off them. Moves and scores are
  // placeholders that only need to rise and be in range.
  Composition Run() {
    ChooseShape();
    LayFloor();
    ChooseColours();
    PlaceGoal();
    AddIdeas();
    if (FixedShare() > kMostFixedShare) failed_ = true;
    LevelData& level = composition_.level;
    level.iMove = kPlaceholderMoves;
    level.levelMasteryScore1 = 1;
    level.levelMasteryScore2 = 2;
    level.levelMasteryScore3 = 3;
    composition_.summary = fmt::format("{}; {}", shape_->name, fmt::join(notes_, ", "));
    return std::move(composition_);
  }

 private:
  LevelData& Level() { return composition_.level; }
  const LevelData& Level() const { return composition_.level; }
  int Rows() const { return shape_->cells.Rows(); }
  int Cols() const { return shape_->cells.Cols(); }
  // Reflects left to right: on 9 columns, column 2 gives 6, and the middle column 4 gives itself,
  // which is why callers test for a cell that is its own mirror.
  Cell Mirror(Cell cell) const { return {cell.row, Cols() - 1 - cell.col}; }

  double Chance() { return random_.Float(); }

  // The board.

  void ChooseShape() {
    const bool portals = plan_.Knows("W") && Chance() < 0.12;
    // A debut of "K#floor" forces a shape with an empty start, because the shape is the only thing
    // here that can bring it in. Otherwise it is a rare draw, made only when the plan knows "K".
    const bool emptyStart = plan_.debut == "K#floor" || (plan_.Knows("K") && Chance() < 0.04);
    std::vector<const Shape*> fitting;
    for (const Shape& shape : designs_.shapes) {
      if (shape.HasPortals() != portals || shape.HasEmptyStart() != emptyStart) continue;
      if (plan_.goal == Goal::Waffles && OpenColumns(shape).empty()) continue;
      fitting.push_back(&shape);
    }
    // With no exact match the wish about portals is dropped, but an empty start is still let in
    // only when it was wanted, and waffles still get a shape with an open column.
    if (fitting.empty()) {
      for (const Shape& shape : designs_.shapes) {
        if ((!shape.HasEmptyStart() || emptyStart) && (plan_.goal != Goal::Waffles || !OpenColumns(shape).empty())) {
          fitting.push_back(&shape);
        }
      }
    }
    shape_ = random_.Pick(fitting);
    if (portals && shape_->HasPortals()) notes_.emplace_back("portals");
    if (shape_->HasEmptyStart()) notes_.emplace_back("an empty start");
  }

  /// The columns playable from their top to the bottom row, with nothing but plain cells.
  static std::vector<int> OpenColumns(const Shape& shape) {
    std::vector<int> open;
    for (int col = 0; col < shape.cells.Cols(); ++col) {
      bool whole = true;
      for (int row = 0; row < shape.cells.Rows(); ++row) whole &= shape.cells[{row, col}] == shape_cell::kCell;
      if (whole) open.push_back(col);
    }
    return open;
  }

  void LayFloor() {
    LevelData& level = Level();
    for (Grid<std::string>* grid : {&level.top, &level.down, &level.chuansong, &level.collect}) {
      *grid = Grid<std::string>(Rows(), Cols(), std::string(kNoPieceKey));
    }
    // Holes and walls get a random candy in the obj grid too; the floor key is what sets them
    // apart, so tests for a usable cell must go through the shape first, as IsFree does.
    level.floor = Grid<std::string>(Rows(), Cols());
    level.obj = Grid<std::string>(Rows(), Cols(), ObjText(kRandomKey));
    // Portal ends pair up in reading order, from the top row.
    int entrances = 0, exits = 0;
    // Entrances and exits are counted separately, and the n-th of one shares its number with the
    // n-th of the other: the first entrance met is "B#1" and the first exit "A#1". Changing the
    // direction of this walk would pair them differently.
    for (int row = Rows() - 1; row >= 0; --row) {
      for (int col = 0; col < Cols(); ++col) {
        const Cell cell{row, col};
        switch (shape_->cells[cell]) {
          case shape_cell::kHole: level.floor[cell] = "E#0#0"; break;
          case shape_cell::kWall: level.floor[cell] = "N#0#0"; break;
          case shape_cell::kEmptyAtStart: level.floor[cell] = "K#0#0"; break;
          case shape_cell::kPortalIn:
            level.floor[cell] = "X#0#0";
            level.chuansong[cell] = fmt::format("B#{}", ++entrances);
            break;
          case shape_cell::kPortalOut:
            level.floor[cell] = "W#0#0";
            level.chuansong[cell] = fmt::format("A#{}", ++exits);
            break;
          default: level.floor[cell] = "X#0#0";
        }
      }
    }
  }

  bool IsPlain(Cell cell) const { return shape_->cells.Get(cell) == shape_cell::kCell; }

  /// Where a column's refill comes in, or a portal lets items out.
  bool IsEntry(Cell cell) const {
    if (shape_->cells.Get(cell) == shape_cell::kPortalOut) return true;
    for (int row = cell.row + 1; row < Rows(); ++row) {
      if (shape_->IsPlayable({row, cell.col})) return false;
    }
    return true;
  }

  /// A plain cell that still holds a random candy and nothing else.
  bool IsFree(Cell cell) const {
    const LevelData& level = composition_.level;
    return IsPlain(cell) && level.obj[cell] == ObjText(kRandomKey) && level.top[cell] == kNoPieceKey;
  }

  /// For pieces that do not fall: off the cells that bring new candies in, off the columns kept for waffles and off
  /// those that feed a portal.
  bool IsFreeForFixed(Cell cell) const {
    if (!IsFree(cell) || IsEntry(cell) || keptColumns_.Get({0, cell.col})) return false;
    for (int row = 0; row < Rows(); ++row) {
      if (shape_->cells[{row, cell.col}] == shape_cell::kPortalIn) return false;
    }
    return true;
  }

  // Draws 4 to 6 colours, then lets a heavy load add one or two, up to the six there are. A draw
  // of 5 becomes 6 at load 1.5, and at load 2 the sum of 7 is cut to 6. Random colours are then
  // struck out until the count is right, and those left share one spawn weight.
  void ChooseColours() {
    int count = 5;
    const double draw = Chance();
    if (plan_.difficult) {
      count = draw < 0.6 ? 5 : 6;
    } else if (plan_.number < 60 || plan_.winRate >= 0.7) {
      count = draw < 0.55 ? 4 : 5;
    } else {
      count = draw < 0.15 ? 4 : draw < 0.8 ? 5 : 6;
    }
    // Another colour makes matches rarer, where a heavier goal alone would not do.
    count = std::min(count + (load_ > 1.3) + (load_ > 1.8), static_cast<int>(std::size(kColours)));
    std::vector<std::string_view> colours(std::begin(kColours), std::end(kColours));
    while (std::ssize(colours) > count)
      colours.erase(colours.begin() + random_.Int(0, static_cast<int>(colours.size())));
    for (const std::string_view colour : colours) Level().gemSpawnChance.push_back({std::string(colour), kSpawnWeight});
  }

  // Marks.

  /// Cells in mirrored pairs, or alone on the middle column, at most `most` of them.
  void Thin(std::vector<Cell>& cells, int most) {
    while (std::ssize(cells) > most) {
      const Cell gone = cells[static_cast<std::size_t>(random_.Int(0, static_cast<int>(cells.size())))];
      std::erase_if(cells, [&](Cell cell) { return cell == gone || cell == Mirror(gone); });
    }
  }

  // The chosen cells and the motif's grid of marks. Strength reads the mark of each cell, where a
  // value above 1 asks for a stronger piece.
  struct Marked {
    std::vector<Cell> cells;
    Grid<int> marks;
  };

  /// The cells of a motif that pass the test, thinned to at most `most`; a motif that leaves fewer than `fewest` is
  /// passed over. Without a motif that fits, mirrored pairs of cells that pass.
  Marked PickMarks(const auto& passes, int fewest, int most) {
    std::vector<const Motif*> motifs;
    for (const Motif& motif : designs_.motifs) motifs.push_back(&motif);
    // Shuffles the motifs, so that the first one to fit is a random choice and each is tried at
    // most once. The upper bound of Int is exclusive, so an item can also stay where it is.
    for (std::size_t index = motifs.size(); index > 1; --index) {
      std::swap(motifs[index - 1], motifs[static_cast<std::size_t>(random_.Int(0, static_cast<int>(index)))]);
    }
    for (const Motif* const motif : motifs) {
      Marked marked{{}, motif->Fit(Rows(), Cols())};
      for (const Cell cell : marked.marks.Cells()) {
        // Both the cell and its mirror must pass, or one half of a symmetric motif would be left
        // without its partner.
        if (marked.marks[cell] > 0 && passes(cell) && passes(Mirror(cell))) marked.cells.push_back(cell);
      }
      Thin(marked.cells, most);
      if (std::ssize(marked.cells) >= fewest) return marked;
    }
    // The fallback marks the whole grid 1, so no cell asks for a stronger piece. Cells are added
    // by pairs, which can overshoot by one: `fewest` of 5 is met by 6 when no pick is on the
    // middle column. The number of tries is bounded because a crowded board may have too few cells
    // that pass.
    Marked pairs{{}, Grid<int>(Rows(), Cols(), 1)};
    for (int tries = 0; tries < kTries && std::ssize(pairs.cells) < fewest; ++tries) {
      const Cell cell{random_.Int(0, Rows()), random_.Int(0, Cols())};
      if (!passes(cell) || !passes(Mirror(cell)) || std::ranges::count(pairs.cells, cell) > 0) continue;
      pairs.cells.push_back(cell);
      if (Mirror(cell) != cell) pairs.cells.push_back(Mirror(cell));
    }
    return pairs;
  }

  /// A key of the chain for a mark: the weaker end for easy levels and light loads, the level's new piece where it is
  /// in the chain, and one step stronger for a mark of 2.
  std::string_view Strength(Keys chain, int mark) {
    int known = 0;
    while (known < std::ssize(chain) && plan_.Knows(chain[static_cast<std::size_t>(known)])) ++known;
    // A chain with no known key still yields its first, so the result is a valid key whatever the
    // plan knows.
    if (known == 0) known = 1;
    // The debut wins before any draw and whatever the mark, so the whole group shows the new
    // piece.
    for (int index = 0; index < known; ++index) {
      if (chain[static_cast<std::size_t>(index)] == plan_.debut) return plan_.debut;
    }
    if (!strength_) {
      const double reach = load_ * (known - 1) * 0.55 + 0.99;
      strength_ = std::min(static_cast<int>(random_.Float(0, static_cast<float>(reach))), known - 1);
    }
    return chain[static_cast<std::size_t>(std::min(*strength_ + (mark > 1 ? 1 : 0), known - 1))];
  }

  double FixedShare() const {
    int fixed = 0;
    for (const Cell cell : Level().obj.Cells()) fixed += IsFixedPiece(LevelData::GetObjKeyByID(Level().obj[cell]));
    return static_cast<double>(fixed) / shape_->PlayableCount();
  }

  // Rounds fewest + perLoad * load, with the load part varied by a fifth either way, then clamps.
  // Scaled(4, 7, 4, 14) gives 11 at load 1 with a factor of 1, and 18 cut to 14 at load 2.
  int Scaled(double fewest, double perLoad, int low, int high) {
    return std::clamp(static_cast<int>(std::lround(fewest + perLoad * load_ * random_.Float(0.8f, 1.2f))), low, high);
  }

  void Put(Layer layer, Cell cell, std::string_view key) {
    LevelData& level = Level();
    if (layer == Layer::Top) level.top[cell] = key;
    if (layer == Layer::Down) level.down[cell] = key;
    if (layer == Layer::Obj) level.obj[cell] = ObjText(key);
  }

  void SetTarget(std::string_view key, int count) { Level().target = {std::string(key), count}; }

  // The goal.

  void PlaceGoal() {
    // The goal goes onto an untouched board. Honey, penguins and cherries set no target here; the
    // others do.
    LevelData& level = Level();
    level.iLevelType = static_cast<int>(plan_.goal);
    const auto free = [this](Cell cell) { return IsFree(cell); };
    const auto fixedFree = [this](Cell cell) { return IsFreeForFixed(cell); };
    switch (plan_.goal) {
      case Goal::Honey: {
        // The load counts against the seeds, so a heavier level starts with less honey: 4.5 - 1.5
        // gives 3 at load 1, and 4.5 - 3 rounds to 2 at load 2.
        const Marked seeds = PickMarks(free, 2, Scaled(4.5, -1.5, 2, 6));
        for (const Cell cell : seeds.cells) level.down[cell] = "D";
        notes_.emplace_back("honey");
        break;
      }
      case Goal::Penguins: PlacePenguins(); break;
      case Goal::Cherries: {
        const Marked cherries = PickMarks(fixedFree, 4, Scaled(4, 7, 4, 14));
        // Resets on both sides of the loop give the covers a step of their own and leave nothing
        // behind for the ideas, which draw from other chains.
        strength_.reset();
        for (const Cell cell : cherries.cells) {
          level.obj[cell] = ObjText("J");
          level.top[cell] = Strength(kJelly, cherries.marks[cell]);
        }
        strength_.reset();
        notes_.emplace_back("cherries");
        break;
      }
      case Goal::Waffles: PlaceWaffles(); break;
      case Goal::Bears: {
        const Marked bears = PickMarks(free, 5, Scaled(5, 7, 5, 14));
        for (const Cell cell : bears.cells) Put(Layer::Obj, cell, Strength(kBears, bears.marks[cell]));
        strength_.reset();
        // The target counts the bears under the one key "S1", whatever strength each was given, so
        // it equals the number placed.
        SetTarget("S1", static_cast<int>(bears.cells.size()));
        notes_.emplace_back("bears");
        break;
      }
      case Goal::Strawberries: PlaceBoxes(); break;
      case Goal::Fish: PlaceClams(); break;
      case Goal::Toast: PlaceToasters(); break;
    }
  }

  // The footprint hangs down from its top row: 2 rows from row 5 cover rows 5 and 4. Requiring an
  // empty down grid is what keeps penguins apart, since PutPenguin leaves the candies alone and
  // marks its cells only with ice there.
  bool FitsFootprint(Cell topLeft, int cols, int rows) const {
    for (const Cell cell : CellRange({topLeft.row - rows + 1, topLeft.col}, {topLeft.row, topLeft.col + cols - 1})) {
      if (!IsFree(cell) || Level().down[cell] != kNoPieceKey) return false;
    }
    return true;
  }

  void PutPenguin(const Footprint& penguin, Cell topLeft, std::string_view ice) {
    LevelData& level = Level();
    level.collect[topLeft] = penguin.key;
    for (const Cell cell :
         CellRange({topLeft.row - penguin.rows + 1, topLeft.col}, {topLeft.row, topLeft.col + penguin.cols - 1})) {
      level.down[cell] = ice;
    }
  }

  void PlacePenguins() {
    std::vector<const Footprint*> known;
    for (const Footprint& penguin : kPenguins) {
      if (plan_.Knows(penguin.key)) known.push_back(&penguin);
    }
    // The budget counts cells, not penguins, and may be overrun by the last one: with 14 cells, a
    // mirrored pair of 2 by 2 leaves 6, and a second pair ends at -2.
    int cellsLeft = Scaled(4, 10, 4, 18), placed = 0;
    for (int tries = 0; tries < kTries * 2 && cellsLeft > 0; ++tries) {
      const Footprint* penguin = random_.Pick(known);
      // Until one is placed, each try uses the penguin that the level brings in, if the debut is a
      // penguin; after that the choice is free.
      if (placed == 0 && !plan_.debut.empty()) {
        const auto* const debut = std::ranges::find(kPenguins, plan_.debut, &Footprint::key);
        if (debut != std::end(kPenguins)) penguin = &*debut;
      }
      const std::string_view ice = Strength(kIce, random_.Int(1, 3));
      const int size = penguin->cols * penguin->rows;
      const bool centred = (Cols() - penguin->cols) % 2 == 0 && Chance() < 0.35;
      // A centred penguin needs an even number of columns left over: 3 wide on 9 columns starts at
      // column 3. Otherwise the start is drawn in the left half, and a 2 wide one at column 2 has
      // its twin at 9 - 2 - 2 = 5.
      const int col = centred ? (Cols() - penguin->cols) / 2 : random_.Int(0, Cols() / 2 - penguin->cols + 1);
      const Cell topLeft{random_.Int(penguin->rows - 1, Rows()), col};
      const Cell mirrored{topLeft.row, Cols() - col - penguin->cols};
      if (!FitsFootprint(topLeft, penguin->cols, penguin->rows)) continue;
      if (centred) {
        PutPenguin(*penguin, topLeft, ice);
        cellsLeft -= size;
      } else {
        if (col + penguin->cols > mirrored.col || !FitsFootprint(mirrored, penguin->cols, penguin->rows)) continue;
        PutPenguin(*penguin, topLeft, ice);
        PutPenguin(*penguin, mirrored, ice);
        cellsLeft -= 2 * size;
      }
      ++placed;
      // In a level with a debut, the ice strength is drawn afresh after each placement; in other
      // levels the penguins share one base step.
      if (!plan_.debut.empty()) strength_.reset();
    }
    strength_.reset();
    if (placed == 0) failed_ = true;
    notes_.emplace_back("penguins");
  }

  void PlaceWaffles() {
    LevelData& level = Level();
    const std::vector<int> open = OpenColumns(*shape_);
    keptColumns_ = Grid<bool>(1, Cols());
    if (open.empty()) {
      failed_ = true;
      return;
    }
    // One column in the middle, or a mirrored pair.
    std::vector<int> chosen;
    // A column is taken only if its mirror is open too. The middle column counts as one, so the
    // loop goes on after it, and a pair drawn next makes three; if only the middle is open, the
    // tries run out with one.
    for (int tries = 0; tries < kTries && chosen.size() < 2; ++tries) {
      const int col = random_.Pick(open);
      const int mirror = Cols() - 1 - col;
      if (std::ranges::count(open, mirror) == 0 || std::ranges::count(chosen, col) > 0) continue;
      chosen.push_back(col);
      if (mirror != col) chosen.push_back(mirror);
    }
    if (chosen.empty()) {
      failed_ = true;
      return;
    }
    for (const int col : chosen) {
      // Marking the columns here, before AddIdeas runs, is what makes IsFreeForFixed keep fixed
      // pieces out of the waffles' way.
      keptColumns_[{0, col}] = true;
      for (int row = 0; row < Rows(); ++row) level.floor[{row, col}] = "X#0#1";
    }
    const int first = std::min<int>(static_cast<int>(chosen.size()), Scaled(1, 1, 1, 2));
    for (int index = 0; index < first; ++index)
      level.obj[{Rows() - 2, chosen[static_cast<std::size_t>(index)]}] = ObjText("H");
    level.iDownCollectIndex = 1;
    // The lower bound of first + 1 asks for at least one waffle more than the board starts with.
    SetTarget("H", Scaled(2, 2, first + 1, 6));
    notes_.emplace_back("waffles");
  }

  void PlaceBoxes() {
    LevelData& level = Level();
    const auto fits = [&](Cell topLeft) {
      for (const Cell cell : CellRange({topLeft.row - 1, topLeft.col}, {topLeft.row, topLeft.col + 1})) {
        if (!IsFreeForFixed(cell)) return false;
      }
      return true;
    };
    // The parts run 1 and 2 along the upper row, then 3 and 4 along the lower, so the drawn cell
    // is the upper left and its row must be at least 1.
    const auto put = [&](Cell topLeft) {
      level.obj[topLeft] = ObjText("CM", 1);
      level.obj[topLeft + Cell{0, 1}] = ObjText("CM", 2);
      level.obj[topLeft + Cell{-1, 0}] = ObjText("CM", 3);
      level.obj[topLeft + Cell{-1, 1}] = ObjText("CM", 4);
    };
    int boxes = 0;
    const int wanted = Scaled(1, 2, 1, 4);
    for (int tries = 0; tries < kTries * 2 && boxes < wanted; ++tries) {
      // A mirrored pair may not exceed the number wanted. On an odd width there is no centred box,
      // so boxes come only in pairs there, and a wish for 3 ends with 2.
      const bool pairFits = boxes + 2 <= wanted;
      const bool centred = Cols() % 2 == 0 && Chance() < 0.3;
      const Cell topLeft{random_.Int(1, Rows()), centred ? Cols() / 2 - 1 : random_.Int(0, Cols() / 2 - 1)};
      const Cell mirrored{topLeft.row, Cols() - 2 - topLeft.col};
      if (!fits(topLeft)) continue;
      if (centred) {
        put(topLeft);
        ++boxes;
      } else if (pairFits && topLeft.col + 1 < mirrored.col && fits(mirrored)) {
        put(topLeft);
        put(mirrored);
        boxes += 2;
      }
    }
    if (boxes == 0) failed_ = true;
    // Counts berries, not boxes. At least one box is assumed, so the target is not zero even on a
    // board already marked as failed.
    SetTarget("CM", std::max(boxes, 1) * kBerriesInABox);
    notes_.emplace_back("strawberries");
  }

  void PlaceClams() {
    std::vector<std::string_view> known;
    for (Keys chain : {Keys(kFishClams), Keys(kEmptyClams)}) {
      for (const std::string_view key : chain) {
        if (plan_.Knows(key)) known.push_back(key);
      }
    }
    const Marked clams = PickMarks([this](Cell cell) { return IsFree(cell); }, 2, Scaled(2, 3, 2, 6));
    bool debutPlaced = false;
    for (const Cell cell : clams.cells) {
      // A pair shares its key, so that the board stays symmetric.
      if (Mirror(cell).col < cell.col) continue;
      std::string_view key = random_.Pick(known);
      // The new key goes to the first pair, so it is sure to appear once a clam is placed; later
      // pairs keep their random key.
      if (!debutPlaced && std::ranges::count(known, plan_.debut) > 0) key = plan_.debut, debutPlaced = true;
      Put(Layer::Obj, cell, key);
      Put(Layer::Obj, Mirror(cell), key);
    }
    SetTarget("YU1", Scaled(4, 6, 4, 14));
    notes_.emplace_back("fish");
  }

  void PlaceToasters() {
    const auto fits = [this](Cell cell) {
      return IsFreeForFixed(cell) && cell.row >= 1 && cell.row <= Rows() - 3 && IsPlain(cell + Cell{-1, 0}) &&
             Level().obj[cell + Cell{0, -1}] != ObjText("MB") && Level().obj[cell + Cell{0, 1}] != ObjText("MB");
    };
    const Marked toasters = PickMarks(fits, 1, Scaled(1.5, 1.5, 1, 4));
    int count = 0;
    for (const Cell cell : toasters.cells) {
      // The picks were tested before any toaster stood on the board, so two of them side by side
      // both passed. Testing again drops the second, and the target is worked out from those
      // really placed.
      if (!fits(cell)) continue;
      Put(Layer::Obj, cell, "MB");
      ++count;
    }
    if (count == 0) failed_ = true;
    SetTarget("MB", std::clamp(count * Scaled(3, 3, 3, 10), 6, 40));
    notes_.emplace_back("toasters");
  }

  // The other ideas.

  void AddIdeas() {
    std::vector<const IdeaInfo*> suitable;
    const IdeaInfo* forced = nullptr;
    for (const IdeaInfo& idea : kIdeas) {
      if (!Suits(idea.idea, plan_.goal) || !plan_.Knows(idea.keys.front())) continue;
      // Only an idea that suits the goal can be forced, and a debut that belongs to the goal
      // itself, such as a penguin, forces none.
      if (std::ranges::count(idea.keys, plan_.debut) > 0) forced = &idea;
      // A colour bomb is a rare gift.
      if (idea.idea != Idea::Gift || Chance() < 0.2) suitable.push_back(&idea);
    }
    // Two or three ideas a level, the goal and what the board's shape brings among them; a level that brings a piece
    // in keeps to two.
    const int fromShape = shape_->HasPortals() || shape_->HasEmptyStart() ? 1 : 0;
    // These bounds leave out the goal and the shape. A plain shape gives 1 to 2 further ideas, and
    // one with portals or an empty start gives 0 to 1, so the total is 2 or 3 either way.
    const int fewest = std::max(kFewestIdeas - 1 - fromShape, 0), most = kMostIdeas - 1 - fromShape;
    const int count = plan_.debut.empty() && Chance() < 0.5 ? most : std::max(fewest, forced ? 1 : 0);
    if (forced) AddIdea(*forced, 0.6);
    // An idea that finds no room adds nothing to ideas_, so the loop needs its limit on tries to
    // end.
    for (int tries = 0; tries < kTries && std::ssize(ideas_) < count && !suitable.empty(); ++tries) {
      const IdeaInfo* const idea = random_.Pick(suitable);
      if (std::ranges::count(ideas_, idea->idea) > 0) continue;
      AddIdea(*idea, 1);
    }
    if (1 + fromShape + std::ssize(ideas_) < kFewestIdeas) failed_ = true;
  }

  // Takes the smaller share for a piece that is new to the player. The limit follows the load up
  // to 1.3: crates, at most 20, get 12 at share 0.6 and load 1, and 26 at share 1 and load 1.3 or
  // above. An idea without a single cell is dropped silently and not counted.
  void AddIdea(const IdeaInfo& idea, double share) {
    const auto passes = [&](Cell cell) {
      if (idea.layer == Layer::Down) return IsFree(cell) && Level().down[cell] == kNoPieceKey;
      return idea.fixed ? IsFreeForFixed(cell) : IsFree(cell);
    };
    const int most = std::max(idea.fewest, static_cast<int>(idea.most * share * std::min(load_, 1.3)));
    const Marked marked = PickMarks(passes, idea.fewest, most);
    if (marked.cells.empty()) return;
    strength_.reset();
    for (const Cell cell : marked.cells) Put(idea.layer, cell, Strength(idea.keys, marked.marks[cell]));
    strength_.reset();
    ideas_.push_back(idea.idea);
    notes_.emplace_back(idea.name);
  }

  const LevelPlan& plan_;
  const Designs& designs_;
  Random random_;
  double load_;
  const Shape* shape_ = nullptr;
  Composition composition_;
  /// The columns that bring waffles down, by column.
  Grid<bool> keptColumns_;
  // The base step that Strength drew for the current group; empty means that the next call draws a
  // new one. Forgetting a reset would carry a step from one chain over to another.
  std::optional<int> strength_;
  std::vector<Idea> ideas_;
  std::vector<std::string> notes_;
  bool failed_ = false;

 public:
  bool Failed() const { return failed_; }
};

// Row 0 is the bottom, so rows are written from the highest down and the one without a trailing
// comma is row 0. Keys go out unescaped and must hold no quotes or backslashes.
void WriteGrid(std::string& text, std::string_view name, const Grid<std::string>& grid, bool last) {
  fmt::format_to(std::back_inserter(text), "    \"{}\": [\n", name);
  for (int row = grid.Rows() - 1; row >= 0; --row) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(grid.Cols()));
    for (int col = 0; col < grid.Cols(); ++col) cells.push_back(fmt::format("\"{}\"", grid[{row, col}]));
    fmt::format_to(std::back_inserter(text), "      [{}]{}\n", fmt::join(cells, ", "), row > 0 ? "," : "");
  }
  fmt::format_to(std::back_inserter(text), "    ]{}\n", last ? "" : ",");
}

}  // namespace

Composition Compose(const LevelPlan& plan, const Designs& designs, std::uint64_t seed, double load) {
  Composer composer(plan, designs, seed, load);
  Composition composition = composer.Run();
  const std::vector<std::string> faults = ContentFaults(composition.level);
  // A failure noted while composing takes precedence over the content faults, of which only the
  // first is reported.
  if (composer.Failed()) {
    composition.summary = "failed: " + composition.summary;
  } else if (!faults.empty()) {
    composition.summary = fmt::format("failed: {}: {}", composition.summary, faults.front());
  }
  return composition;
}

std::string LevelFileText(const LevelData& level) {
  std::string text = "{\n";
  // A back inserter refers to the string itself, not to a place in it, so it stays good while
  // WriteGrid appends to the same text.
  const auto out = std::back_inserter(text);
  // Goals numbered below waffles are written with an empty target list, even if the level data
  // holds a target.
  const bool counted = level.iLevelType >= static_cast<int>(Goal::Waffles);
  fmt::format_to(out, "  \"Objective\": {{\"imove\": {}, \"levelTpye\": {}, \"target\": [{}]}},\n", level.iMove,
                 level.iLevelType, counted ? fmt::format("{{\"{}\": {}}}", level.target.key, level.target.value) : "");
  fmt::format_to(out, "  \"iDownCollectIndex\": {},\n", level.iDownCollectIndex);
  fmt::format_to(out, "  \"levelMasteryScore1\": {},\n  \"levelMasteryScore2\": {},\n  \"levelMasteryScore3\": {},\n",
                 level.levelMasteryScore1, level.levelMasteryScore2, level.levelMasteryScore3);
  std::vector<std::string> spawns;
  for (const LevelObject& spawn : level.gemSpawnChance)
    spawns.push_back(fmt::format("\"{}\": {}", spawn.key, spawn.value));
  fmt::format_to(out, "  \"gemSpawnChance\": {{{}}},\n", fmt::join(spawns, ", "));
  fmt::format_to(out, "  \"board\": {{\n    \"visibleSize\": {{\"width\": {}, \"height\": {}}},\n", level.floor.Cols(),
                 level.floor.Rows());
  WriteGrid(text, "floor", level.floor, false);
  WriteGrid(text, "top", level.top, false);
  WriteGrid(text, "obj", level.obj, false);
  WriteGrid(text, "down", level.down, false);
  WriteGrid(text, "chuansong", level.chuansong, false);
  WriteGrid(text, "collect", level.collect, true);
  text += "  }\n}\n";
  return text;
}

}  // namespace mirvo
