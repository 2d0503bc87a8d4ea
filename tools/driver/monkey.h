// A player who does anything at all, to shake out crashes and errors. It draws from a random stream of its own, so the
// seed and the script replay what it did.
#pragma once

#include <string_view>

namespace mirvo {

class Driver;

/// Makes that many random moves, each followed by a short wait. Throws when the game quits.
void RunMonkey(Driver& driver, int moves);

/// At namespace scope, names a handler (as `IsWiredTo` takes it) whose controls the monkey never presses.
bool KeepMonkeyFrom(std::string_view handler);

}  // namespace mirvo
