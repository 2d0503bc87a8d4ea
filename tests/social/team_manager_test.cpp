#include "social/team_manager.h"

#include "driver/screen.h"
#include "framework/ui/ui_manager.h"
#include "support/hub_driver_test.h"
#include "support/loopback_server.h"

namespace mirvo {
namespace {

using ::testing::IsEmpty;

class TeamProbeTest : public HubDriverTest {
 protected:
  TeamProbeTest() {
    server.OnGet("/up", HttpReply{.body = "<html></html>"});
    server.OnGet("/down", HttpReply{.status = 503});
  }

  void ProbeAt(const std::string& path) { OverrideSetting("team.probe_url", path.empty() ? "" : server.Url(path)); }

  /// Runs a probe on the hub until it has ended.
  void Run(Routine probe) {
    const RoutineHandle running = LevelScene::Instance->StartRoutine(std::move(probe));
    ASSERT_TRUE(driver->RunUntil([&] { return !running.IsRunning(); }));
  }

  LoopbackServer server;
};

TEST_F(TeamProbeTest, ThePageProbeGetsThroughOnceARunAndAnEmptyAddressPasses) {
  // The team page probes as the hub starts.
  ProbeAt("/down");
  Open(30);
  Run(TeamManager::CheckNetwrok());
  EXPECT_FALSE(TeamManager::isCheckNetworkOver());

  ProbeAt("/up");
  Run(TeamManager::CheckNetwrok());
  EXPECT_TRUE(TeamManager::isCheckNetworkOver());
  // Later visits do not ask again, whatever the network does meanwhile.
  ProbeAt("/down");
  Run(TeamManager::CheckNetwrok());
  EXPECT_TRUE(TeamManager::isCheckNetworkOver());

  driver->Restart();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  EXPECT_FALSE(TeamManager::isCheckNetworkOver());
  ProbeAt("");
  Run(TeamManager::CheckNetwrok());
  EXPECT_TRUE(TeamManager::isCheckNetworkOver());
}

TEST_F(TeamProbeTest, AnActionRunsOnlyWhenTheProbeGetsThroughAndEveryWindowCloses) {
  Open(30);
  for (const bool up : {true, false}) {
    ProbeAt(up ? "/up" : "/down");
    UIManager::OpenUIWindow("SettingWindow");
    driver->RunSeconds(0.5);
    int ran = 0;
    Run(TeamManager::CheckNetwrok([&ran] { ++ran; }));
    EXPECT_EQ(ran, up ? 1 : 0);
    driver->RunSeconds(0.5);
    EXPECT_THAT(OpenWindows(), IsEmpty()) << (up ? "up" : "down");
  }

  // With a window already on the top layer, the probe opens no busy window of its own.
  ProbeAt("/up");
  UIManager::OpenUIWindow("ShopLoadingWindow");
  int ran = 0;
  Run(TeamManager::CheckNetwrok([&ran] {
    ++ran;
    EXPECT_EQ(std::ranges::count(OpenWindows(), "ShopLoadingWindow"), 1);
  }));
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace mirvo
