// A team on a PostgreSQL server that keeps the connection and answers nothing: the team action fails as it does on a
// lost connection, and the game quits without waiting for the server.
#include <fmt/core.h>

#include <chrono>
#include <future>

#include "../services/scratch_postgres.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "services/cloud_postgres.h"
#include "team_fixture.h"

namespace mirvo {
namespace {

using ::testing::IsEmpty;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The hub of a player without a team, on a database of its own on the test server, reached through a relay.
class TeamStalledServerTest : public TeamPageTest {
 protected:
  void SetUp() override {
    if (TestPostgresServer().empty()) GTEST_SKIP() << "MIRVO_TEST_POSTGRES_URL names no PostgreSQL server to test on";
    database_.emplace(TestPostgresServer());
    relay_.emplace(database_->Url());
    OverrideSetting("cloud.url", relay_->Url());
    Open(54);
    Settle();
    Put("Team/t2_Open", team_);
    StorePlayer(Member("me", "Me", nullptr, 55));
    Page().firebaseUser = Member("me", "Me", nullptr, 55);
  }

  // The game goes before the relay and its database.
  void TearDown() override { driver.reset(); }

  /// Asks to join the team, behind the busy window, as the team's window does.
  static void Join(const Team& team) {
    UIManager::OpenUIWindow("ShopLoadingWindow");
    DBManager::Instance->JoinTeam(team);
  }

  /// The node as the server holds it, read past the relay.
  std::optional<nlohmann::json> OnServer(const std::string& path) {
    const std::unique_ptr<CloudDatabase> db = MakePostgres(database_->Url());
    std::promise<std::optional<nlohmann::json>> value;
    db->Get(path, [&value](CloudOutcome outcome, CloudSnapshot node) {
      EXPECT_EQ(outcome, CloudOutcome::Completed);
      value.set_value(std::move(node.value));
    });
    return value.get_future().get();
  }

  const Team team_ = MakeTeam("t2_Open", "Open", "u9");
  std::optional<ScratchPostgres> database_;
  std::optional<PostgresRelay> relay_;
};

TEST_F(TeamStalledServerTest, AJoinFailsWithinTheBusyWindowAndWritesNothing) {
  (*relay_)->Stall();
  const auto start = std::chrono::steady_clock::now();
  Join(team_);
  ASSERT_TRUE(driver->RunUntil([] { return ShowsText("You could not join the team. Please try again."); }));
  const double seconds = SecondsSince(start);
  fmt::print("A join on a stalled server failed after {:.1f} s\n", seconds);
  EXPECT_LT(seconds, ShopLoadingWindow::kTimeOutSeconds);
  EXPECT_THAT(OpenWindows(), IsEmpty());
  EXPECT_EQ(Page().firebaseUser->teamID, "");
  EXPECT_FALSE(OnServer("TeamUsers/t2_Open/me"));
  EXPECT_EQ(OnServer("Users/me/teamID"), nlohmann::json(""));

  // Once the server answers again, the join is made on a new connection.
  (*relay_)->Flow();
  driver->RunSeconds(3);
  Join(team_);
  Settle();
  EXPECT_TRUE(OnServer("TeamUsers/t2_Open/me"));
  EXPECT_EQ(OnServer("Users/me/teamID"), nlohmann::json("t2_Open"));
  EXPECT_EQ(Page().firebaseUser->teamID, "t2_Open");
}

TEST_F(TeamStalledServerTest, TheGameQuitsWithoutWaitingForAStalledJoin) {
  (*relay_)->Stall();
  Join(team_);
  driver->RunFrame();
  const auto start = std::chrono::steady_clock::now();
  driver.reset();
  const double seconds = SecondsSince(start);
  fmt::print("The game quit after {:.2f} s while a join stalled\n", seconds);
  EXPECT_LT(seconds, 10);
  EXPECT_FALSE(OnServer("TeamUsers/t2_Open/me"));
}

}  // namespace
}  // namespace mirvo
