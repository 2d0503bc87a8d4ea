// The fixture of the tests of the leaderboards and the progress backup: the hub of a returning player, the cloud
// database reached from its root, the team login's outcome as the tests set it, and the stand-in social network.
#pragma once

#include <optional>
#include <string>

#include "engine/core/background_work.h"
#include "engine/scene/object.h"
#include "services/cloud_database.h"
#include "services/service.h"
#include "services/social_network.h"
#include "social/db_manager.h"
#include "social/facebook_manager.h"
#include "social/team_manager.h"
#include "support/hub_driver_test.h"

namespace mirvo {

class SocialHubTest : public HubDriverTest {
 protected:
  /// The hub, with the database's root found.
  void OpenHub(int level) {
    Open(level);
    DBManager::Instance->InitFirebase();
    ASSERT_TRUE(driver->RunUntil([] { return bool(DBManager::Instance->dbRef); }));
  }

  /// Ends the team login as the directory would, with the player's record and team.
  void EndTeamLogin(std::optional<User> user, std::optional<Team> team = std::nullopt) {
    if (!TeamManager::Instance) Object::Create("TeamManager")->Add<TeamManager>();
    TeamManager::Instance->firebaseUser = std::move(user);
    TeamManager::Instance->firebaseTeam = std::move(team);
    TeamManager::Instance->isInitTeam = true;
  }

  static CloudDatabase& Database() { return Service<CloudDatabase>(); }

  void Write(const std::string& path, nlohmann::json value) {
    Database().Set(path, std::move(value));
    Settle();
  }

  /// The node as the database now holds it.
  static CloudSnapshot Read(const std::string& path) {
    CloudSnapshot node;
    Database().Get(path, [&node](CloudOutcome, CloudSnapshot snapshot) { node = std::move(snapshot); });
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
    return node;
  }

  /// Lets every answer come and be taken over.
  void Settle() {
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
    driver->RunSeconds(0.2);
  }

  /// Logs in on the stand-in sheet under that name, from the settings window's button.
  void LogIn(const std::string& name) {
    FacebookManager::OnFacebookLogin(Firebase_EventName::Setting_FB_Bind);
    driver->RunSeconds(0.5);
    Do("tap nameField");
    driver->Type(name);
    Do("tap OnClickLogIn");
    Settle();
  }

  static std::string SocialId() { return Service<SocialNetwork>().UserId(); }

  /// The backup of the account that is logged in, as the cloud holds it.
  static nlohmann::json Backup() {
    const CloudSnapshot node = Read("Facebook/" + SocialId());
    return node.value.value_or(nullptr);
  }
};

}  // namespace mirvo
