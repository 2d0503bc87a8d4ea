// The mouse and the keyboard as a phone's finger and keys: the left button touches, and Escape is the back key.
#pragma once

#include "host/game_window.h"

namespace mirvo {

/// Posts a mouse or keyboard event to `Input`, and ignores any other.
void PostInput(const SDL_Event& event, const GameWindow& window);

}  // namespace mirvo
