// The desktop host: runs the game in a window, frame by frame, until the game, the player or a signal ends it.
// Minimising the window sends the game to the background.
#pragma once

#include "host/launch.h"

namespace mirvo {

/// Throws when the game can't start.
void RunOnDesktop(const Launch& launch);

}  // namespace mirvo
