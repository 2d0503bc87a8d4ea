// Playing a level through the driver, by pointer as a finger would. What can't be done throws `std::runtime_error`.
#pragma once

#include "bot/bot.h"
#include "driver/driver.h"
#include "engine/core/enum.h"

namespace mirvo {

/// Makes it the level to play, fills the lives, and runs until the level scene has loaded.
void EnterLevel(Driver& driver, int level, bool difficult = false);

/// Whether the board takes a swap now.
bool IsBoardReady();
/// Whether the hub has built its map and its buttons act.
bool IsHubReady();
/// In pixels from the top left of the screen.
Vec2 CellOnScreen(Cell cell);
/// Three frames.
void SwapCells(Driver& driver, Cell from, Cell to);
/// Does what the tutorial's step asks for, if that can be done now.
void FollowTutorial(Driver& driver);

MIRVO_ENUM(PlayOutcome, won, lost, stuck);

struct PlayResult {
  PlayOutcome outcome;
  int movesUsed;
};

/// Has the bot play the running level to its end.
PlayResult PlayLevel(Driver& driver, Bot& bot);

}  // namespace mirvo
