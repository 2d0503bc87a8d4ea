// The fixture of board tests: a level drawn as text, played in the real level scene, and read back as text.
//
//   Start({.obj = {"B  A  C",
//                  "A  B  A-"}});
//   Swap({1, 1}, {0, 1});
//   Settle();
//
// A drawing lists its top row first, as a level file does, while cells count their rows from the bottom.
#pragma once

#include "board/candy_game_manage.h"
#include "board/level_manage.h"
#include "support/game_test.h"

namespace mirvo {

/// One text a row, with white space between the cells.
using Drawing = std::vector<std::string>;

struct TestLevel {
  /// A piece's key, with "-" (row stripes), "|" (column stripes), "+" (wrapped), "*" (square) or ":2" (the quarter of a
  /// large piece) after it. "@" is a random candy, "." a cell that starts empty, "_" a hole that items fall through
  /// and "#" one that stops them.
  Drawing obj{};
  // These may be left out; in them "." is nothing.
  /// A floor key in place of the one that `obj` implies, with "!" after it where goal pieces may enter.
  Drawing floor{};
  Drawing top{};
  Drawing down{};
  Drawing collect{};
  /// "B1" is where items go into portal 1, and "A1" where they come out.
  Drawing portals{};
  /// The candies that fall first; the bottom row comes first.
  Drawing presets{};

  int moves = 20;
  /// By default a goal that nothing on the board counts for.
  int goalType = 8;
  LevelObject goal{"MB", 999};
  int collectLine = 0;
  std::vector<LevelObject> spawn{{"A", 100}, {"B", 100}, {"C", 100}, {"D", 100}, {"E", 100}, {"F", 100}};

  std::string LevelFile() const;
  std::optional<std::string> PresetFile() const;
};

class BoardTest : public GameTest {
 protected:
  /// A level of the main chain without a tutorial, which the player is about to play.
  static constexpr int kLevel = 1234;

  BoardTest();

  /// Enters the level scene and stops at its first frame, with the board built and still. A test may do so repeatedly.
  void Load(const TestLevel& level);
  /// The same for whatever level the profile chooses.
  void EnterLevelScene();
  /// Loads the level, and goes on to the moment at which the board first takes input.
  void Start(const TestLevel& level);

  /// Drags an item onto its neighbour with the pointer, and stops as soon as the pointer is up.
  void Swap(Cell from, Cell to);
  void Tap(Cell cell);
  /// Runs until the move has ended and nothing falls; fails the test after a minute of game time.
  void Settle();
  /// Runs until the condition holds; fails the test when it does not within that time.
  void RunUntil(const std::function<bool()>& condition, double seconds = 10);

  /// A cell of the candy layer, written as in `TestLevel::obj` but without quarters.
  static std::string At(Cell cell);
  // Whole layers, with one space between cells.
  static Drawing Items();
  static Drawing Covers();
  static Drawing UnderLayer();

  static CandyGameManage& Controller() { return *CandyGameManage::InstanceManage; }
  static int MovesLeft() { return LevelManage::Instance->iMove; }
};

}  // namespace mirvo
