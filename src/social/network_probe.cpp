/*
 * Fetches a page to learn whether the network answers, and runs a team action only if it does.
 * CheckNetworkThen puts up the busy window, awaits ProbeGetsThrough, and then either runs the
 * action or closes the windows and tells the pages.
 */
#include "social/network_probe.h"

#include "engine/core/logger.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/windows/shop_loading_window.h"
#include "social/leaderboard_manager.h"
#include "social/team_manager.h"

namespace mirvo {

// The answer goes through a shared pointer, which keeps it alive across the wait for both
// routines.
Routine ProbeGetsThrough(std::string settingKey, std::shared_ptr<bool> through) {
  const std::string page = Settings::Text(settingKey);
  if (page.empty()) {
    *through = true;
    co_return;
  }
  const HttpResponse response = co_await Http::Get(page);
  *through = response.Ok();
}

Routine CheckNetworkThen(std::string settingKey, std::function<void()> action, float closeAfter,
                         std::function<void()> unreachable) {
  if (!UIManager::UIStackManager()->GetLastUI(UIType::TopBar)) {
    UIManager::OpenUIWindow<ShopLoadingWindow>();
    // The view that runs this may be put away before it ends, and the busy window with it would stay.
    ShopLoadingWindow::CloseAfterTimeOut();
  }
  const auto through = std::make_shared<bool>(false);
  co_await ProbeGetsThrough(std::move(settingKey), through);
  if (!*through) {
    CloseEveryWindow();
    ShowNoConnection();
    if (unreachable) unreachable();
    co_return;
  }
  // The action is started but not awaited: with closeAfter 2 the windows close two seconds after
  // it returns, with 0 at once.
  action();
  if (closeAfter > 0) co_await Seconds(closeAfter);
  CloseEveryWindow();
}

void StartOnHub(Routine probe) {
  // Without a hub the probe is dropped, and neither `action` nor `unreachable` runs.
  if (LevelScene::Instance) LevelScene::Instance->StartRoutine(std::move(probe));
}

void ShowNoConnection() {
  Logger::Info("网络错误");
  if (TeamManager::Instance) TeamManager::Instance->NoInternet();
  if (LeaderboardManager::Instance) LeaderboardManager::Instance->NoInternet();
}

void CloseBusyWindow() { UIManager::CloseIfOnTop<ShopLoadingWindow>(UIType::TopBar); }

void CloseEveryWindow() {
  // The busy window must go first, or CloseAllUI would close it without its animation.
  CloseBusyWindow();
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
}

}  // namespace mirvo
