/*
 * Decides whether the back key counts on this platform and what it does: it closes the last Normal
 * window, or with none open brings up the quit window. It is ignored while the time scale is 0.
 */
#include "framework/ui/back_key.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {
namespace {

constexpr std::string_view kDeafToBackKey[] = {"TreasureChestWindow", "GameShopWindow", "JinzhuEndWindow",
                                               "TeamCreateUserWindow"};

}  // namespace

bool BackKeyPressed() {
  const bool hasBackKey = Application::RunningPlatform() == Platform::Android || Application::IsEditor();
  return hasBackKey && Input::KeyPressed(Key::Back);
}

void GoBack(std::string_view quitWindow) {
  if (Time::Scale() == 0) return;  // An advertisement is on screen.
  if (const Ref<UIWindowBase> window = UIManager::UIStackManager()->GetLastUI(UIType::Normal)) {
    // A window on the list still uses up the key: nothing closes, and the quit window isn't opened
    // over it.
    if (std::ranges::count(kDeafToBackKey, window->object->name) == 0) UIManager::CloseLastUI();
  } else if (!quitWindow.empty()) {
    UIManager::OpenUIWindow(quitWindow);
  }
}

}  // namespace mirvo
