#include "social/team_manager.h"

#include <memory>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"

namespace mirvo {
namespace {

struct NetworkChecked {
  bool over = false;
};

/// The probe page answered. Without an address there is nothing to ask, which passes, so that the game works offline.
Routine ProbeGetsThrough(std::shared_ptr<bool> through) {
  const std::string& page = Settings::Text("team.probe_url");
  if (page.empty()) {
    *through = true;
    co_return;
  }
  const HttpResponse response = co_await Http::Get(page);
  *through = response.Ok();
}

void ShowNoConnection() {
  Logger::Info("网络错误");
  TeamManager::NoInternet();
  LeaderboardManager::NoInternet();
}

void CloseEveryWindow() {
  UIManager::CloseIfOnTop<ShopLoadingWindow>(UIType::TopBar);
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
}

}  // namespace

bool& TeamManager::isCheckNetworkOver() { return PerRun<NetworkChecked>().over; }

Routine TeamManager::CheckNetwrok() {
  if (isCheckNetworkOver()) {
    InitTeam();
    co_return;
  }
  const auto through = std::make_shared<bool>(false);
  co_await ProbeGetsThrough(through);
  if (!*through) {
    ShowNoConnection();
    co_return;
  }
  isCheckNetworkOver() = true;
  InitTeam();
}

Routine TeamManager::CheckNetwrok(std::function<void()> action) {
  if (!UIManager::UIStackManager()->GetLastUI(UIType::TopBar)) UIManager::OpenUIWindow<ShopLoadingWindow>();
  const auto through = std::make_shared<bool>(false);
  co_await ProbeGetsThrough(through);
  if (!*through) {
    CloseEveryWindow();
    ShowNoConnection();
    co_return;
  }
  action();
  co_await Seconds(0.1f);
  CloseEveryWindow();
}

}  // namespace mirvo
