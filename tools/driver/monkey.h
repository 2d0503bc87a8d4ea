// A player who does anything at all, to shake out crashes, errors and screens that can't be left. It draws from a
// random stream of its own, so the seed and the script replay what it did.
#pragma once

#include <string>
#include <string_view>

namespace mirvo {

class Driver;

/// Makes that many random moves, each followed by a short wait, and now and then, and at the end, backs out to the
/// scene's own screen as a player would. Throws, naming the move, when the game quits, when a move logs an error or an
/// exception, and when the back key and the close buttons can't bring the player back. With a trace file, adds a line
/// to it for each move before the next, so that it tells the last move even after a crash.
void RunMonkey(Driver& driver, int moves, const std::string& traceFile = {});

/// Presses the back key and taps close buttons until no window is open and the hub or the board takes input again, as
/// a player leaving whatever they got into. Throws when that takes more than a few steps.
void LeaveToScene(Driver& driver);

/// At namespace scope, names a handler (as `IsWiredTo` takes it) whose controls the monkey never presses.
bool KeepMonkeyFrom(std::string_view handler);

}  // namespace mirvo
