// How the hub opens the windows of other systems, which it knows by name alone.
//
// TODO: once the like window of the social page exists, these two are `UIManager::OpenUIWindow`.
#pragma once

#include <string_view>

namespace mirvo {

/// For a window that opens by itself. Answers false when the game has no such window yet.
bool PopUp(std::string_view window);
/// For a window that the player has asked for, who is told when there is none yet.
void OpenOnTap(std::string_view window);

}  // namespace mirvo
