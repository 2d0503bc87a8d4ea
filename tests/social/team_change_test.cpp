#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/ui/input_field.h"
#include "framework/language/game_text.h"
#include "framework/ui/ui_manager.h"
#include "profile/user_data.h"
#include "social/create_team_manager.h"
#include "social/team_change.h"
#include "social/team_info_window.h"
#include "team_fixture.h"

namespace mirvo {
namespace {

using ::testing::Contains;
using ::testing::Not;

/// The player "me", whose regional copy is a node of its own, beside two teams: "t1_Apples" and "t2_Others".
class TeamChangeTest : public TeamPageTest {
 protected:
  void SetUp() override {
    Open(54);
    // From this start on the game meets its database through a connection that can lose writes.
    Do("cloud-lag 0");
    Revisit();
  }

  static inline const Team kApples = MakeTeam("t1_Apples", "Apples", "u9");
  static inline const Team kOthers = MakeTeam("t2_Others", "Others", "u8");

  static const Team* TeamOf(std::string_view id) {
    return id.empty() ? nullptr : id == kApples.teamId ? &kApples : &kOthers;
  }
  static User Me(const Team* team) {
    User me = Member("me", "Me", team, 55);
    me.region = "jp";
    return me;
  }

  /// The database holds both teams with a member each, and the player in `team` or none, everywhere alike; the page
  /// has logged in on it.
  void Lay(const Team* team) {
    for (const char* root : {"Users", "Usersjp", "TeamUsers", "Team", "TeamBlacklist", "UserHelpCount"}) {
      Put(root, "null");
    }
    for (const Team* each : {&kApples, &kOthers}) {
      Put("Team/" + each->teamId, *each);
      Put("TeamUsers/" + each->teamId + "/" + each->createUserID, Member(each->createUserID, "Lead", each, 90));
    }
    const User me = Me(team);
    StorePlayer(me);
    Put("Usersjp/me", me);
    Revisit();
  }

  /// The team that each copy of the player's record names, and the teams whose lists hold the player: "" for none.
  std::string Where() {
    const auto named = [this](const std::string& path) {
      const std::optional<User> user = ReadAs<User>(path);
      return user ? user->teamID : std::string("missing");
    };
    std::string rows;
    for (const Team* each : {&kApples, &kOthers}) {
      if (Read("TeamUsers/" + each->teamId + "/me")) rows += (rows.empty() ? "" : ",") + each->teamId;
    }
    return fmt::format("record {} | copy {} | rows {}", named("Users/me"), named("Usersjp/me"), rows);
  }
  /// `Where` for a player who is whole in that team, or in none.
  static std::string WhereIn(std::string_view teamId) {
    return fmt::format("record {0} | copy {0} | rows {0}", teamId);
  }

  enum class Change { Join, Move, Leave };
  static const Team* Before(Change change) {
    return change == Change::Join ? nullptr : change == Change::Move ? &kOthers : &kApples;
  }
  static GameTextKey Failed(Change change) {
    return change == Change::Join   ? GameTextKey::Team_joinFailed
           : change == Change::Move ? GameTextKey::Team_moveFailed
                                    : GameTextKey::Team_leaveFailed;
  }
  /// Asks for the change as the player would: a join or a move from Apples' window, opened while its gate is open.
  void Ask(Change change, const std::function<void()>& meanwhile = {}) {
    if (change == Change::Leave) {
      if (meanwhile) meanwhile();
      DBManager::Instance->UserExitTeam(*Page().firebaseUser, kApples);
    } else {
      Page().selectTeam = kApples;
      const Ref<TeamInfoWindow> window = UIManager::OpenUIWindow<TeamInfoWindow>();
      Settle();
      if (meanwhile) meanwhile();
      window->OnClickJoinTeam();
      if (change == Change::Move) {
        ASSERT_THAT(OpenWindows(), Contains("ChangeTeamWindow"));
        Do("tap OnClickChangeTeam");
      }
    }
    Settle();
  }
};

// A change that does not get through writes nothing: the player is told, stays in exactly the team that the record
// names, and may try again at once.
TEST_F(TeamChangeTest, AChangeThatIsLostWritesNothingAndMayBeTriedAgain) {
  struct Case {
    const char* what;
    Change change;
    /// Where the connection refuses: any node of the change will do.
    const char* lost;
  };
  const Case cases[] = {
      {"a join, at the record", Change::Join, "Users/me"},
      {"a join, at the regional copy", Change::Join, "Usersjp/me"},
      {"a move, at the old row", Change::Move, "TeamUsers/t2_Others/me"},
      {"a move, at the bar of the new team", Change::Move, "TeamBlacklist/t1_Apples"},
      {"a leave, at the row", Change::Leave, "TeamUsers/t1_Apples/me"},
      {"a leave, at the month's help count", Change::Leave, "UserHelpCount"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const Team* before = Before(each.change);
    Lay(before);
    const std::string whole = WhereIn(before ? before->teamId : "");
    ASSERT_EQ(Where(), whole);
    Do(fmt::format("cloud-refuse {}", each.lost));

    Ask(each.change);
    EXPECT_EQ(Where(), whole);
    EXPECT_FALSE(Read("UserHelpCount"));
    EXPECT_TRUE(ShowsText(GameText(Failed(each.change))));
    EXPECT_THAT(OpenWindows(), Not(Contains("ShopLoadingWindow")));
    ASSERT_TRUE(Page().firebaseUser);
    EXPECT_EQ(Page().firebaseUser->teamID, before ? before->teamId : "") << "the page's copy stays too";

    Do(fmt::format("cloud-allow {}", each.lost));
    UIManager::CloseAllUI(/*isPlayAnim=*/false);
    driver->RunSeconds(3);
    Ask(each.change);
    EXPECT_EQ(Where(), WhereIn(each.change == Change::Leave ? "" : kApples.teamId)) << "the next try gets through";
    UIManager::CloseAllUI(/*isPlayAnim=*/false);
    driver->RunSeconds(3);
  }
}

// What the database holds as the change is written decides it, not what the team's window saw when it opened: a change
// that may not be made writes nothing, says why, closes the windows that were opened on what has changed, and a page
// whose record has moved on shows the record as it now stands.
TEST_F(TeamChangeTest, AChangeIsJudgedOnWhatTheDatabaseHoldsAsItIsWritten) {
  struct Case {
    const char* what;
    Change change;
    /// What another player or phone writes after the window opened, as `cloud-set` lines.
    std::vector<std::string> meanwhile;
    GameTextKey told;
    /// Where the player then is, and which view the page ends on.
    const char* endsIn;
  };
  std::vector<std::string> fill;
  for (int i = 1; i < kTeamSize; ++i) {
    fill.push_back(fmt::format(R"(cloud-set TeamUsers/t1_Apples/f{0} {{"uid":"f{0}","name":"F{0}","level":3}})", i));
  }
  const Case cases[] = {
      {"a join of a team that has just filled", Change::Join, fill, GameTextKey::Team_full, ""},
      {"a move to a team that has just barred the player",
       Change::Move,
       {R"(cloud-set TeamBlacklist/t1_Apples/me "1")"},
       GameTextKey::Team_moveFailed,
       "t2_Others"},
      {"a join of a team that has just closed",
       Change::Join,
       {"cloud-set Team/t1_Apples/isOpen false"},
       GameTextKey::Team_joinFailed,
       ""},
      {"a join of a team that has just gone",
       Change::Join,
       {"cloud-set Team/t1_Apples null", "cloud-set TeamUsers/t1_Apples null"},
       GameTextKey::Team_joinFailed,
       ""},
      {"a join while another phone joined Others",
       Change::Join,
       {R"(cloud-set Users/me/teamID "t2_Others")", R"(cloud-set Usersjp/me/teamID "t2_Others")",
        R"(cloud-set TeamUsers/t2_Others/me {"uid":"me","name":"Me","teamID":"t2_Others","region":"jp","level":55})"},
       GameTextKey::Team_joinFailed,
       "t2_Others"},
      {"a move after a kick from the old team",
       Change::Move,
       {R"(cloud-set Users/me/teamID "")", R"(cloud-set Usersjp/me/teamID "")",
        "cloud-set TeamUsers/t2_Others/me null"},
       GameTextKey::Team_moveFailed,
       ""},
      {"a leave after a kick",
       Change::Leave,
       {R"(cloud-set Users/me/teamID "")", R"(cloud-set Usersjp/me/teamID "")",
        "cloud-set TeamUsers/t1_Apples/me null"},
       GameTextKey::Team_leaveFailed,
       ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Lay(Before(each.change));
    Ask(each.change, [&] {
      for (const std::string& line : each.meanwhile) Do(line);
    });
    EXPECT_TRUE(ShowsText(GameText(each.told)));
    EXPECT_THAT(OpenWindows(), Not(Contains("ShopLoadingWindow")));
    EXPECT_THAT(OpenWindows(), Not(Contains("ChangeTeamWindow"))) << "no second tap may use the old gate";
    EXPECT_THAT(OpenWindows(), Not(Contains("TeamInfoWindow")));
    Settle();
    EXPECT_EQ(Where(), WhereIn(each.endsIn));
    ASSERT_TRUE(Page().firebaseUser);
    EXPECT_EQ(Page().firebaseUser->teamID, each.endsIn);
    EXPECT_EQ(Shown(), *each.endsIn ? "OwnTeam" : "NoTeam");
    driver->RunSeconds(3);
  }
}

// A leader who leaves or moves hands the team over in the same change, or takes it along as its last member; a member
// who leaves lowers the team's count.
TEST_F(TeamChangeTest, ALeaderWhoGoesHandsTheTeamOverInTheSameChange) {
  const Team mine = MakeTeam("t3_Mine", "Mine", "me");
  const auto layMine = [&](bool withOthers) {
    Lay(nullptr);
    Put("Team/t3_Mine", mine);
    StorePlayer(Me(&mine));
    Put("Usersjp/me", Me(&mine));
    if (withOthers) {
      Put("TeamUsers/t3_Mine/u5", Member("u5", "Low", &mine, 30));
      Put("TeamUsers/t3_Mine/u6", Member("u6", "High", &mine, 70));
    }
    Revisit();
  };

  layMine(/*withOthers=*/true);
  DBManager::Instance->UserExitTeam(*Page().firebaseUser, mine);
  Settle();
  EXPECT_EQ(Where(), WhereIn(""));
  EXPECT_EQ(ReadAs<Team>("Team/t3_Mine")->createUserID, "u6");
  EXPECT_EQ(ReadAs<Team>("Team/t3_Mine")->createUserName, "High");
  EXPECT_EQ(ReadAs<Team>("Team/t3_Mine")->userNum, 2);

  layMine(/*withOthers=*/false);
  Page().changeToTeam = kApples;
  Page().selectTeam = kApples;
  const Ref<TeamInfoWindow> window = UIManager::OpenUIWindow<TeamInfoWindow>();
  Settle();
  window->OnClickJoinTeam();
  Do("tap OnClickChangeTeam");
  Settle();
  EXPECT_EQ(Where(), WhereIn(kApples.teamId));
  EXPECT_FALSE(Read("Team/t3_Mine")) << "its last member took it along";
  EXPECT_FALSE(Read("TeamUsers/t3_Mine"));
}

// An older game kept the teams of its unfinished changes on the device: the first login forgets them and mends nothing
// from them, while the login's own look still takes the player out of a team that no longer lists the player.
TEST_F(TeamChangeTest, TheFirstLoginForgetsWhatAnOlderGameKeptAndTheRecordStillSaysWhereThePlayerIs) {
  struct Case {
    const char* what;
    const char* record;
    std::vector<const char*> rows;
    /// The team that the record then names, and the rows that stay.
    const char* endsIn;
    std::vector<const char*> rowsAfter;
  };
  const Case cases[] = {
      {"a row in a team that the record does not name", "", {"t1_Apples"}, "", {"t1_Apples"}},
      {"a whole member of Others", "t2_Others", {"t2_Others"}, "t2_Others", {"t2_Others"}},
      {"a record that names a team that does not list the player", "t1_Apples", {}, "", {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Lay(nullptr);
    Put("Users/me", Me(TeamOf(each.record)));
    Put("Usersjp/me", Me(TeamOf(each.record)));
    for (const char* row : each.rows) Put(fmt::format("TeamUsers/{}/me", row), Me(TeamOf(row)));
    kUnfinishedTeamChanges.Set(R"(["t1_Apples","t2_Others"])");

    Revisit();
    EXPECT_EQ(kUnfinishedTeamChanges.Get(), "");
    EXPECT_EQ(ReadAs<User>("Users/me")->teamID, each.endsIn);
    EXPECT_EQ(ReadAs<User>("Usersjp/me")->teamID, each.endsIn);
    for (const Team* team : {&kApples, &kOthers}) {
      const bool stays = std::ranges::count(each.rowsAfter, team->teamId) > 0;
      EXPECT_EQ(Read("TeamUsers/" + team->teamId + "/me").has_value(), stays) << team->teamId;
    }
    EXPECT_EQ(Shown(), *each.endsIn ? "OwnTeam" : "NoTeam");
  }
}

// The price of a team is taken once the player asks for it, with a note of the team, and comes back unless the team
// was made: heard at once, or settled by the next login after a game that stopped before the answer came.
TEST_F(TeamChangeTest, ATeamIsPaidForExactlyOnceWhereverTheGameStops) {
  struct Case {
    const char* what;
    /// Where the connection refuses, if anywhere.
    const char* refused;
    /// The game stops before the answer comes.
    bool stops;
    bool made;
    /// Where `refused` is, the writes go through and only their answers are lost.
    bool answerLost;
  };
  const Case cases[] = {
      {"made, and heard", "", false, true, false},
      {"lost, and heard", "Team", false, false, false},
      {"made, and the game stops before the answer", "", true, true, false},
      {"lost, and the game stops before the answer", "Team", true, false, false},
      {"made, and its answer lost", "Team", false, true, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Lay(nullptr);
    UserData::Instance->SetUserGold(CreateTeamView::kPrice);
    if (*each.refused) Do(fmt::format("{} {}", each.answerLost ? "cloud-lose-answer" : "cloud-refuse", each.refused));
    if (each.stops) Do("cloud-lag 60");
    ASSERT_TRUE(CreateTeamView::Instance);
    CreateTeamView::Instance->InitCreateTeam();
    CreateTeamView::Instance->teamNameInputField->SetText("Bakers");
    CreateTeamView::Instance->OnClickCreateTeam();
    EXPECT_EQ(UserData::Instance->GetUserGold(), 0) << "the price goes as the team is asked for";
    EXPECT_NE(CreateTeamView::kPaidFor.Get(), "");
    if (each.stops) {
      ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
      driver->Kill();
      Do("cloud-lag 0");
      ASSERT_TRUE(driver->RunUntil(IsHubReady));
    }
    if (*each.refused) Do(fmt::format("cloud-allow {}", each.refused));
    Settle();
    Revisit();

    const std::optional<User> me = ReadAs<User>("Users/me");
    ASSERT_TRUE(me);
    EXPECT_EQ(!me->teamID.empty(), each.made);
    int bakers = 0;
    const nlohmann::json teams = Read("Team").value_or(nlohmann::json::object());
    ASSERT_TRUE(teams.is_object()) << teams.dump();
    for (const auto& [id, team] : teams.items()) {
      bakers += team.value("name", "") == "Bakers";
    }
    EXPECT_EQ(bakers, each.made ? 1 : 0);
    EXPECT_EQ(UserData::Instance->GetUserGold(), each.made ? 0 : CreateTeamView::kPrice);
    EXPECT_EQ(CreateTeamView::kPaidFor.Get(), "");
    EXPECT_EQ(Shown(), each.made ? "OwnTeam" : "NoTeam");
  }
}

// Every team asked for keeps its own note until it is settled: a second making that goes out before the first is heard
// of, as after a busy window that timed out, loses neither price, whether the answers come or the game stops first.
TEST_F(TeamChangeTest, EveryTeamAskedForIsSettledOnItsOwn) {
  struct Case {
    const char* what;
    /// Whether the connection refuses the first making, and the second.
    bool firstRefused, secondRefused;
    /// The game stops before either answer comes.
    bool stops;
  };
  const Case cases[] = {
      {"both lost, and heard", true, true, false},
      {"the first lost, the second made, and heard", true, false, false},
      {"both lost, and the game stops before the answers", true, true, true},
      {"the first lost, the second made, and the game stops", true, false, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Lay(nullptr);
    UserData::Instance->SetUserGold(2 * CreateTeamView::kPrice);
    Do("cloud-lag 60");
    for (const auto& [name, refused] :
         {std::pair{"Bakers", each.firstRefused}, std::pair{"Cooks", each.secondRefused}}) {
      if (refused) Do("cloud-refuse Team");
      ASSERT_TRUE(CreateTeamView::Instance);
      CreateTeamView::Instance->InitCreateTeam();
      CreateTeamView::Instance->teamNameInputField->SetText(name);
      CreateTeamView::Instance->OnClickCreateTeam();
      Do("cloud-allow Team");
    }
    EXPECT_EQ(UserData::Instance->GetUserGold(), 0) << "both prices go as the teams are asked for";
    if (each.stops) {
      ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
      driver->Kill();
      Do("cloud-lag 0");
      ASSERT_TRUE(driver->RunUntil(IsHubReady));
    }
    Do("cloud-lag 0");
    Settle();
    Revisit();

    const int made = (each.firstRefused ? 0 : 1) + (each.secondRefused ? 0 : 1);
    int ours = 0;
    const nlohmann::json teams = Read("Team").value_or(nlohmann::json::object());
    ASSERT_TRUE(teams.is_object()) << teams.dump();
    for (const auto& [id, team] : teams.items()) {
      ours += team.value("name", "") == "Bakers" || team.value("name", "") == "Cooks";
    }
    EXPECT_EQ(ours, made);
    EXPECT_EQ(UserData::Instance->GetUserGold(), (2 - made) * CreateTeamView::kPrice);
    EXPECT_EQ(CreateTeamView::kPaidFor.Get(), "");
  }
}

// A region that no key may hold, as another client may write it into the record, has no regional copy: the player still
// joins and leaves, and the record alone says so.
TEST_F(TeamChangeTest, APlayerWhoseRegionNoKeyMayHoldChangesTeamAllTheSame) {
  Lay(nullptr);
  User odd = Me(nullptr);
  odd.region = "a.b";
  Put("Users/me", odd);
  Revisit();
  ASSERT_TRUE(Page().firebaseUser);
  ASSERT_EQ(Page().firebaseUser->region, "a.b");
  Ask(Change::Join);
  EXPECT_EQ(ReadAs<User>("Users/me")->teamID, kApples.teamId);
  EXPECT_TRUE(Read("TeamUsers/t1_Apples/me"));
  DBManager::Instance->UserExitTeam(*Page().firebaseUser, kApples);
  Settle();
  EXPECT_EQ(ReadAs<User>("Users/me")->teamID, "");
  EXPECT_FALSE(Read("TeamUsers/t1_Apples/me"));
  TakeErrors();
}

// A team's window counts its members, and the team's last member leaves before the count is written: the count does
// not make the team again, as a record that is only a count.
TEST_F(TeamChangeTest, ACountOfATeamThatHasJustGoneDoesNotMakeItAgain) {
  Lay(nullptr);
  Do("cloud-lag 30");
  Page().selectTeam = kOthers;
  UIManager::OpenUIWindow<TeamInfoWindow>();
  // The team's record has come back, and the list of its members is on its way.
  driver->RunSeconds(0.75);
  Do("cloud-set Team/t2_Others null");
  Do("cloud-set TeamUsers/t2_Others null");
  driver->RunSeconds(2);
  Do("expect cloud Team/t2_Others null");
  Do("expect text 1/50");
}

}  // namespace
}  // namespace mirvo
