// The back key, which works alike in a level and on the hub.
#pragma once

#include <string_view>

namespace mirvo {

/// In this frame, on a platform that has the key.
bool BackKeyPressed();
/// Closes the top window, unless it is one that must be answered. Without a window, opens `quitWindow` if one is named.
void GoBack(std::string_view quitWindow);

}  // namespace mirvo
