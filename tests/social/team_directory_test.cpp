#include <gmock/gmock.h>

#include "framework/ui/ui_manager.h"
#include "social/create_team_manager.h"
#include "social/team_info_window.h"
#include "social/team_windows.h"
#include "team_fixture.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

TEST_F(TeamPageTest, TheLoginEndsOnTheViewThatThePlayersRecordCallsFor) {
  // Below the opening level the page is locked, and the chain is over.
  Open(12);
  Settle();
  EXPECT_EQ(Shown(), "Locked");
  EXPECT_TRUE(Page().isInitTeam);

  // No record stored: the no-team panel, without a record.
  Player().SetUserLevel(54);
  Revisit();
  EXPECT_EQ(Shown(), "NoTeam");
  EXPECT_FALSE(Page().firebaseUser);
  EXPECT_TRUE(Page().isInitTeam);

  // A stored id that names no record is forgotten.
  RecordManager::SaveRecord(TeamManager::kTable, TeamManager::kUserIdKey, std::string("ghost"));
  Revisit();
  EXPECT_EQ(Shown(), "NoTeam");
  EXPECT_EQ(RecordManager::GetStringRecord(TeamManager::kTable, TeamManager::kUserIdKey, "?"), "");

  // A record without a team: kept, and its level published to both copies.
  StorePlayer(User{.uid = "u1", .name = "Ann", .region = "de", .level = 3});
  Revisit();
  EXPECT_EQ(Shown(), "NoTeam");
  ASSERT_TRUE(Page().firebaseUser);
  EXPECT_EQ(Page().firebaseUser->name, "Ann");
  EXPECT_EQ(Page().firebaseUser->level, 3) << "the cache keeps the level it was read with";
  EXPECT_THAT(Read("Users/u1/level"), Optional(nlohmann::json(55)));
  EXPECT_THAT(Read("Usersde/u1/level"), Optional(nlohmann::json(55)));
  EXPECT_THAT(Read("Usersde/u1/name"), Optional(nlohmann::json("Ann"))) << "a copy that was never made is made whole";

  // A team that is gone leaves the player without one, rather than on a panel of no team.
  Team gone = MakeTeam("k1_Gone", "Gone", "u9");
  StorePlayer(Member("u1", "Ann", &gone));
  Put("TeamUsers/k1_Gone", "null");
  Revisit();
  EXPECT_EQ(Shown(), "NoTeam");
  ASSERT_TRUE(Page().firebaseUser);
  EXPECT_EQ(Page().firebaseUser->teamID, "");
  EXPECT_EQ(Page().firebaseUser->teamName, "");
  EXPECT_EQ(Page().firebaseUser->badge, "badge_0");
  EXPECT_FALSE(Page().firebaseTeam);
  EXPECT_FALSE(Read("TeamUsers/k1_Gone")) << "no member is written into a team that is gone";
  EXPECT_EQ(ReadAs<User>("Users/u1")->teamID, "") << "the record leaves a team that no longer lists the player";

  // A team that is there is cached, and the player's level is published among its members.
  const Team found = MakeTeam("k2_Found", "Found", "u1");
  Put("Team/k2_Found", found);
  StorePlayer(Member("u1", "Ann", &found));
  Revisit();
  ASSERT_TRUE(Page().firebaseTeam);
  EXPECT_EQ(Page().firebaseTeam->name, "Found");
  EXPECT_THAT(Read("TeamUsers/k2_Found/u1/level"), Optional(nlohmann::json(55)));
  EXPECT_TRUE(Page().isInitTeam);
}

// Any client may write the player's record. A team id that no path may hold names no team, and the player has none,
// as when the team is gone: the record and its regional copy leave it, and the page shows the teams to join.
TEST_F(TeamPageTest, ATeamIdThatNoPathMayHoldIsNoTeam) {
  Open(54);
  Settle();
  // A dot, and control characters at the end and in the middle.
  for (const char* id : {"a.b", "t1_Sweets\x07", "a\nb"}) {
    SCOPED_TRACE(::testing::PrintToString(id));
    User player{.uid = "u1", .name = "Ann", .teamID = id, .teamName = "Odd", .region = "de", .badge = "badge_2"};
    Put("Users/u1", player);
    Put("Usersde/u1", player);
    RecordManager::SaveRecord(TeamManager::kTable, TeamManager::kUserIdKey, player.uid);
    Revisit();
    EXPECT_EQ(Shown(), "NoTeam");
    EXPECT_TRUE(Page().isInitTeam);
    ASSERT_TRUE(Page().firebaseUser);
    EXPECT_EQ(Page().firebaseUser->teamID, "");
    EXPECT_FALSE(Page().firebaseTeam);
    for (const char* path : {"Users/u1", "Usersde/u1"}) {
      const std::optional<User> stored = ReadAs<User>(path);
      ASSERT_TRUE(stored) << path;
      EXPECT_EQ(stored->teamID, "") << path;
      EXPECT_EQ(stored->teamName, "") << path;
      EXPECT_EQ(stored->badge, "badge_0") << path;
      EXPECT_EQ(stored->name, "Ann") << path;
    }
  }
}

TEST_F(TeamPageTest, WithTheSwitchOffThePageKeepsLoading) {
  Open(54);
  Settle();
  for (const char* off : {"false", "\"no\"", "\"\"", "null"}) {
    Put("TeamState", off);
    Revisit();
    EXPECT_EQ(Shown(), "Loading") << off;
    EXPECT_FALSE(Page().isInitTeam) << off;
  }
  Put("TeamState", "\"True\"");
  Revisit();
  EXPECT_EQ(Shown(), "NoTeam");

  // Below the opening level, the locked view comes back only once the switch is on.
  Put("TeamState", "false");
  Player().SetUserLevel(19);
  Revisit();
  EXPECT_EQ(Shown(), "Loading");
}

TEST_F(TeamPageTest, OtherPlayersWritingShowsAsWrittenAndMalformedRecordsAreLeftOut) {
  Open(54);
  Settle();
  Team tagged = MakeTeam("a1_Tags", "<color=red>Red</color>", "m1");
  tagged.teamInfo = "<b>Bold</b> and <size=90>big</size>";
  tagged.badge = "badge_2";
  Put("Team/a1_Tags", tagged);
  Team plain = MakeTeam("a2_Plain", "Plain", "m9");
  plain.badge = "badge_12";  // a badge this game has no picture for shows the plain one
  Put("Team/a2_Plain", plain);
  Put("Team/a3_Kind", R"({"name": ["Seven"], "teamId": "a3_Kind"})");
  Put("Team/a4_Text", R"("not a team")");
  Put("Team/a5_Part", R"({"color>": {"name": "Red"}})");
  Put("TeamUsers/a1_Tags/m1", Member("m1", "<i>Ivy</i>", &tagged, 80));
  Put("TeamUsers/a1_Tags/m2", R"({"uid": "m2", "level": "high"})");

  Do("tap ClickTeam");
  Do("tap OnClickRandomTeam");
  Settle();
  EXPECT_EQ(CreateTeamManager::Instance->randomTeamParent->Children().size(), 2U);
  EXPECT_TRUE(ShowsText("<color=red>Red</color>"));
  std::vector<std::string> errors = TakeErrors();
  EXPECT_THAT(errors, ::testing::Each(::testing::HasSubstr("malformed")));
  EXPECT_EQ(errors.size(), 3U);

  Page().firebaseUser = User{.uid = "me", .name = "Me"};
  Page().selectTeam = tagged;
  UIManager::OpenUIWindow<TeamInfoWindow>();
  Settle();
  for (const char* literal : {"<color=red>Red</color>", "<b>Bold</b> and <size=90>big</size>", "<i>Ivy</i>"}) {
    EXPECT_TRUE(ShowsText(literal)) << literal;
  }
  EXPECT_TRUE(ShowsText("1/50")) << "the malformed member is left out";
  EXPECT_THAT(Read("Team/a1_Tags/userNum"), Optional(nlohmann::json(1)));
  errors = TakeErrors();
  EXPECT_EQ(errors.size(), 1U) << ::testing::PrintToString(errors);
}

class JoinGateTest : public TeamPageTest {
 protected:
  /// A team of that many members, the player's record, and the team's window open on it.
  Ref<TeamInfoWindow> OpenTeam(const Team& team, int members, bool barred) {
    Put("Team/" + team.teamId, team);
    for (int n = 0; n < members; ++n) {
      const std::string uid = "m" + std::to_string(n);
      Put("TeamUsers/" + team.teamId + "/" + uid, Member(uid, "Member " + std::to_string(n), &team, 100 + n));
    }
    if (barred) Put("TeamBlacklist/" + team.teamId + "/me", "\"1\"");
    Page().selectTeam = team;
    const Ref<TeamInfoWindow> window = UIManager::OpenUIWindow<TeamInfoWindow>();
    Settle();
    return window;
  }
};

TEST_F(JoinGateTest, AdmitsOnlyToAnOpenTeamWithRoomAndAReachableLevelThatHasNotBarredThePlayer) {
  Open(54);
  Settle();
  Page().firebaseUser = User{.uid = "me", .name = "Me"};
  struct Case {
    const char* what;
    int members;
    bool open;
    int openLevel;
    int playerLevel;
    bool barred;
    bool admits;
  };
  const Case cases[] = {
      {"49 members", 49, true, 0, 54, false, true}, {"50 members", 50, true, 0, 54, false, false},
      {"closed", 3, false, 0, 54, false, false},    {"level 49 plays 50", 3, true, 50, 49, false, true},
      {"level 48", 3, true, 50, 48, false, false},  {"barred", 3, true, 0, 54, true, false},
  };
  int made = 0;
  for (const Case& each : cases) {
    Team team = MakeTeam("g" + std::to_string(++made) + "_Gate", "Gate", "m0");
    team.isOpen = each.open;
    team.openLevel = each.openLevel;
    team.userNum = 1;
    Player().SetUserLevel(each.playerLevel);
    const Ref<TeamInfoWindow> window = OpenTeam(team, each.members, each.barred);
    EXPECT_EQ(window->MayJoin(team.teamId), each.admits) << each.what;
    EXPECT_THAT(Read("Team/" + team.teamId + "/userNum"), Optional(nlohmann::json(each.members))) << each.what;
    // The operation holds to the gate whatever the layout does.
    window->OnClickJoinTeam();
    Settle();
    EXPECT_EQ(Page().firebaseUser->teamID, each.admits ? team.teamId : "") << each.what;
    UIManager::CloseAllUI();
    // Out of the team again, on the page and in the database, whose record a join checks.
    Page().firebaseUser = User{.uid = "me", .name = "Me"};
    Put("Users/me", "null");
  }
}

TEST_F(JoinGateTest, JoiningWritesTheRecordToItsThreePlacesAndMovingLeavesTheOldTeamsCount) {
  Open(54);
  Settle();
  const User me{.uid = "me", .name = "Me", .region = "fr", .level = 55};
  Page().firebaseUser = me;
  Team first = MakeTeam("j1_First", "First", "m0");
  OpenTeam(first, 3, false)->OnClickJoinTeam();
  Settle();
  for (const char* path : {"Users/me", "Usersfr/me", "TeamUsers/j1_First/me"}) {
    const std::optional<User> written = ReadAs<User>(std::string(path));
    ASSERT_TRUE(written) << path;
    EXPECT_EQ(written->teamID, "j1_First") << path;
    EXPECT_EQ(written->teamName, "First") << path;
  }
  ASSERT_TRUE(Page().firebaseTeam);
  EXPECT_EQ(Page().firebaseTeam->teamId, "j1_First");
  EXPECT_THAT(OpenWindows(), ::testing::IsEmpty());

  // A team that barred the player takes them neither through its window nor through the move window's button.
  Team barred = MakeTeam("j3_Barred", "Barred", "m0");
  OpenTeam(barred, 2, true)->OnClickJoinTeam();
  EXPECT_THAT(OpenWindows(), ::testing::Not(::testing::Contains("ChangeTeamWindow")));
  Page().changeToTeam = barred;
  UIManager::OpenUIWindow<ChangeTeamWindow>();
  driver->RunSeconds(0.5);
  Do("tap OnClickChangeTeam");
  Settle();
  EXPECT_FALSE(Read("TeamUsers/j3_Barred/me"));
  EXPECT_EQ(ReadAs<User>("Users/me")->teamID, "j1_First");
  EXPECT_EQ(Page().firebaseTeam->teamId, "j1_First");
  UIManager::CloseAllUI();

  // From a team, the join button asks whether to move.
  Team second = MakeTeam("j2_Second", "Second", "m0");
  OpenTeam(second, 2, false)->OnClickJoinTeam();
  ASSERT_THAT(OpenWindows(), ::testing::Contains("ChangeTeamWindow"));
  Do("tap OnClickChangeTeam");
  Settle();
  EXPECT_FALSE(Read("TeamUsers/j1_First/me"));
  EXPECT_TRUE(Read("TeamUsers/j2_Second/me"));
  EXPECT_EQ(ReadAs<User>("Users/me")->teamID, "j2_Second");
  EXPECT_EQ(Page().firebaseTeam->teamId, "j2_Second");
  EXPECT_THAT(Read("Team/j1_First/userNum"), Optional(nlohmann::json(3)))
      << "not lowered until its members are listed again";
  EXPECT_THAT(OpenWindows(), ::testing::IsEmpty());
}

TEST_F(TeamPageTest, WithoutItsDatabaseThePageSaysSoAndLooksAgainEverLessOftenUntilItFills) {
  Open(54);
  Settle();
  const std::string unavailable = "Could not resolve all Firebase dependencies: Unavailable";
  // Gone at the start: no connection, not the loading view. The looks come 1, 3, 7, 15, 31 s after.
  Do("cloud-away");
  driver->Restart();
  ASSERT_TRUE(driver->RunUntil([] { return TeamManager::Instance && Shown() == "NoConnection"; }));
  driver->RunSeconds(20);
  EXPECT_EQ(Shown(), "NoConnection");
  EXPECT_THAT(TakeErrors(), ElementsAre(unavailable)) << "once, and not at each look";
  Do("cloud-back");
  driver->RunSeconds(10.5);
  EXPECT_EQ(Shown(), "NoConnection") << "the pause has grown";
  driver->RunSeconds(1);
  EXPECT_EQ(Shown(), "NoTeam");

  // Lost again once the page had filled: from the first pause again, and never more than 30 s apart (1, 3, 7, 15, 31,
  // 61, 91 ... 181).
  Do("cloud-away");
  Page().NoInternet();
  driver->RunSeconds(172);
  EXPECT_EQ(Shown(), "NoConnection");
  Do("cloud-back");
  driver->RunSeconds(8.5);
  EXPECT_EQ(Shown(), "NoConnection");
  driver->RunSeconds(1);
  EXPECT_EQ(Shown(), "NoTeam");
  EXPECT_THAT(TakeErrors(), ElementsAre(unavailable));
}

}  // namespace
}  // namespace mirvo
