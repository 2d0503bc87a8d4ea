// The fixture of tests of the own-team panel: a returning player on the hub, the panel on the team page, and the
// cloud database that its requests reach, which the test fills and reads directly.
#pragma once

#include <future>

#include "engine/assets/template.h"
#include "engine/core/background_work.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_manager.h"
#include "support/hub_driver_test.h"

namespace mirvo {

class TeamPanelFixture : public HubDriverTest {
 protected:
  static constexpr const char* kTeam = "t1_Sweets";

  static User Member(std::string uid, std::string name, int level) {
    return {.uid = std::move(uid), .name = std::move(name), .teamID = kTeam, .teamName = "Sweets", .level = level};
  }
  static Team SweetsTeam(std::string leader) {
    return {.teamId = kTeam, .name = "Sweets", .createUserID = std::move(leader), .badge = "badge_3", .userNum = 3};
  }
  static Message Request(std::string id, std::string author, std::string name, std::string helpers = "",
                         int receiveCount = 0) {
    return {.messageid = std::move(id),
            .messageType = kHelpRequest,
            .authorId = std::move(author),
            .username = std::move(name),
            .helpUser = std::move(helpers),
            .receiveCount = receiveCount};
  }

  /// The hub, with the database found usable.
  void OpenHub(int level = 54) {
    Open(level);
    DBManager::Instance->InitFirebase();
    Settle();
    ASSERT_TRUE(DBManager::Instance->dbRef);
  }

  /// The player `user` of `team`, on the team page with the own-team panel open at its chat.
  void OpenPanel(const User& user, const Team& team) {
    const Ref<Object> page = Object::Find("TeamPage");
    ASSERT_TRUE(page);
    if (!TeamManager::Instance) page->Add<TeamManager>();
    if (!MyTeamManager::Instance) {
      for (const Ref<Object>& child : page->Children()) child->SetActive(false);
      Template::Load("Team/MyTeamPanel").Instantiate(page);
    }
    Do("tap ClickTeam");
    TeamManager::Instance->firebaseUser = user;
    TeamManager::Instance->firebaseTeam = team;
    MyTeamManager::Instance->InitMyTeam();
    Settle();
  }

  CloudDatabase& Cloud() const { return DBManager::Instance->dbRef.Database(); }
  void Write(const std::string& path, const std::string& json) { DBManager::Instance->dbRef.Child(path).SetJson(json); }
  void Write(const std::string& path, const nlohmann::json& value) {
    DBManager::Instance->dbRef.Child(path).Set(value);
  }
  void Post(const Message& message) {
    Write("Messages/" + std::string(kTeam) + "/" + message.messageid, ToJson(message));
  }

  /// The node as the database has it now.
  CloudSnapshot Read(const std::string& path) {
    auto answer = std::make_shared<std::promise<CloudSnapshot>>();
    Cloud().Get(path, [answer](CloudOutcome, CloudSnapshot node) { answer->set_value(std::move(node)); });
    return answer->get_future().get();
  }
  std::optional<Message> ReadMessage(const std::string& id) {
    return ReadRecord<Message>(Read("Messages/" + std::string(kTeam) + "/" + id));
  }

  /// Lets the database answer and the answers be taken over, a few rounds deep.
  void Settle() {
    for (int round = 0; round < 4; ++round) {
      ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
      driver->RunSeconds(0.1);
    }
  }
};

}  // namespace mirvo
