/*
 * Opens a window only when its template exists, and otherwise tells the caller or, after a tap,
 * the player.
 */
#include "hub/hub_windows.h"

#include "engine/assets/template.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {

bool PopUp(std::string_view window) {
  if (!Template::Find(fmt::format("UI/{0}/{0}", window))) return false;
  UIManager::OpenUIWindow(window);
  return true;
}

void OpenOnTap(std::string_view window) {
  if (!PopUp(window)) GameTopTip::Show("Coming soon!");
}

}  // namespace mirvo
