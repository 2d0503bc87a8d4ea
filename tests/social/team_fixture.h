// The fixture of the team page's tests: the hub of a returning player, on the cloud database of its data folder, with
// records written and read straight through the database.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/screen.h"
#include "engine/core/background_work.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_manager.h"
#include "social/team_records.h"
#include "support/hub_driver_test.h"

namespace mirvo {

class TeamPageTest : public HubDriverTest {
 protected:
  /// Lets the requests and the answers that they lead to run out.
  void Settle() {
    for (int round = 0; round < 6; ++round) {
      ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
      driver->RunSeconds(0.2);
    }
  }

  static TeamManager& Page() { return *TeamManager::Instance; }
  static CloudRef Root() { return DBManager::Instance->dbRef; }

  void Put(const std::string& path, const std::string& json) {
    Root().Child(path).SetJson(json);
    ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
  }
  void Put(const std::string& path, const User& user) { Put(path, ToJson(user)); }
  void Put(const std::string& path, const Team& team) { Put(path, ToJson(team)); }

  /// The node's value; nothing when it does not exist.
  std::optional<nlohmann::json> Read(const std::string& path) {
    std::optional<nlohmann::json> value;
    Root().Child(path).Get([&value](CloudOutcome, CloudSnapshot node) { value = std::move(node.value); });
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
    return value;
  }
  template <class Record>
  std::optional<Record> ReadAs(const std::string& path) {
    std::optional<Record> record;
    Root().Child(path).Get([&record](CloudOutcome, CloudSnapshot node) { record = ReadRecord<Record>(node); });
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
    return record;
  }

  /// The view of the page that shows.
  static std::string Shown() {
    std::string shown;
    for (const char* view : {"Locked", "NoConnection", "Loading", "NoTeam", "OwnTeam"}) {
      if (Page().object->Child(view)->IsActive()) shown += shown.empty() ? view : std::string("+") + view;
    }
    return shown;
  }

  /// Starts the hub again on the same data, which runs the login again.
  void Revisit() {
    driver->Restart();
    ASSERT_TRUE(driver->RunUntil(IsHubReady));
    Settle();
  }

  /// Makes the player's record with that team and stores its id, as an earlier visit would have.
  static User Member(const std::string& uid, const std::string& name, const Team* team, int level = 10) {
    User user{.uid = uid, .name = name, .region = "", .level = level};
    if (team) {
      user.teamID = team->teamId;
      user.teamName = team->name;
      user.badge = team->badge;
    }
    return user;
  }
  void StorePlayer(const User& user) {
    Put("Users/" + user.uid, user);
    if (!user.teamID.empty()) Put("TeamUsers/" + user.teamID + "/" + user.uid, user);
    RecordManager::SaveRecord(TeamManager::kTable, TeamManager::kUserIdKey, user.uid);
  }
  /// The own-team panel's manager, which the member and leave operations go through.
  static MyTeamManager& Panel() {
    if (!MyTeamManager::Instance) Page().object->Add<MyTeamManager>();
    return *MyTeamManager::Instance;
  }
  static Team MakeTeam(const std::string& id, const std::string& name, const std::string& leader) {
    return Team{.teamId = id, .name = name, .createUserID = leader, .createUserName = leader, .teamInfo = "We play"};
  }
};

}  // namespace mirvo
