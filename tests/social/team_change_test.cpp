#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "framework/language/game_text.h"
#include "framework/ui/ui_manager.h"
#include "social/team_change.h"
#include "social/team_info_window.h"
#include "team_fixture.h"

namespace mirvo {
namespace {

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

  static User Me(const Team* team) {
    User me = Member("me", "Me", team, 55);
    me.region = "jp";
    return me;
  }

  /// The database holds both teams with a member each, and the player in `team` or none, everywhere alike.
  void Lay(const Team* team) {
    for (const char* root : {"Users", "Usersjp", "TeamUsers", "Team", "TeamBlacklist"}) Put(root, "null");
    for (const Team* each : {&kApples, &kOthers}) {
      Put("Team/" + each->teamId, *each);
      Put("TeamUsers/" + each->teamId + "/" + each->createUserID, Member(each->createUserID, "Lead", each, 90));
    }
    const User me = Me(team);
    StorePlayer(me);
    Put("Usersjp/me", me);
    Page().firebaseUser = me;
    Page().firebaseTeam = team ? std::optional<Team>(*team) : std::nullopt;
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

  static std::string Unfinished() { return TeamChange::kUnfinished.Get(); }
};

// Each change in turn loses one of its writes: what it wrote is taken back, the player is told and is still in
// exactly the team that the record names, and the device keeps nothing for the next login to mend.
TEST_F(TeamChangeTest, ALostWriteTakesBackWhatTheChangeHadWrittenAndThePlayerIsTold) {
  enum class Change { Join, Move, Leave };
  struct Case {
    const char* what;
    Change change;
    const char* lost;
  };
  const Case cases[] = {
      {"a join whose record is lost", Change::Join, "Users/me"},
      {"a join whose regional copy is lost", Change::Join, "Usersjp/me"},
      {"a move whose record is lost", Change::Move, "Users/me"},
      {"a move whose leaving of the old row is lost", Change::Move, "TeamUsers/t2_Others/me"},
      {"a leave whose record is lost", Change::Leave, "Users/me"},
      {"a leave whose removal of the row is lost", Change::Leave, "TeamUsers/t1_Apples/me"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    const Team* before = each.change == Change::Join ? nullptr : each.change == Change::Move ? &kOthers : &kApples;
    Lay(before);
    const std::string whole = WhereIn(before ? before->teamId : "");
    ASSERT_EQ(Where(), whole);
    Do(fmt::format("cloud-refuse {}", each.lost));

    GameTextKey told = GameTextKey::Team_joinFailed;
    if (each.change == Change::Join) {
      UIManager::OpenUIWindow("ShopLoadingWindow");
      DBManager::Instance->JoinTeam(kApples);
    } else if (each.change == Change::Move) {
      told = GameTextKey::Team_moveFailed;
      Page().selectTeam = kApples;
      const Ref<TeamInfoWindow> window = UIManager::OpenUIWindow<TeamInfoWindow>();
      Settle();
      window->OnClickJoinTeam();
      ASSERT_THAT(OpenWindows(), ::testing::Contains("ChangeTeamWindow"));
      Do("tap OnClickChangeTeam");
    } else {
      told = GameTextKey::Team_leaveFailed;
      DBManager::Instance->UserExitTeam(*Page().firebaseUser, kApples);
    }
    Settle();

    EXPECT_EQ(Where(), whole);
    EXPECT_TRUE(ShowsText(GameText(told)));
    EXPECT_THAT(OpenWindows(), ::testing::Not(::testing::Contains("ShopLoadingWindow")));
    ASSERT_TRUE(Page().firebaseUser);
    EXPECT_EQ(Page().firebaseUser->teamID, before ? before->teamId : "") << "the page's copy stays too";
    EXPECT_EQ(Unfinished(), "");
    Do(fmt::format("cloud-allow {}", each.lost));
    UIManager::CloseAllUI(/*isPlayAnim=*/false);
    driver->RunSeconds(3);
  }
}

// A leave whose removal of the row is lost, and whose taking back of the record is lost as well: the player's record
// names no team while the team still lists the player. The device keeps the team, and the next login takes the row,
// even in the same run.
TEST_F(TeamChangeTest, WhatTakingBackCouldNotMendTheNextLoginDoes) {
  Lay(&kApples);
  Do("cloud-lag 30");
  DBManager::Instance->UserExitTeam(*Page().firebaseUser, kApples);
  // The driver's own looks at the database are not slowed.
  Do(R"(until cloud Users/me/teamID "")");
  Do("cloud-refuse TeamUsers/t1_Apples/me");
  Do("cloud-refuse Users/me");
  driver->RunSeconds(5);
  Do(R"(expect cloud Users/me/teamID "")");
  Do(R"(expect cloud Usersjp/me/teamID "")");
  Do(R"(expect cloud TeamUsers/t1_Apples/me/teamID "t1_Apples")");
  EXPECT_EQ(Unfinished(), R"(["t1_Apples"])");

  Do("cloud-lag 0");
  Do("cloud-allow TeamUsers/t1_Apples/me");
  Do("cloud-allow Users/me");
  // The next login, here in the same run, as after a level.
  Page().InitTeamManager();
  Settle();
  EXPECT_EQ(Where(), WhereIn(""));
  EXPECT_EQ(Unfinished(), "");
  EXPECT_EQ(Shown(), "NoTeam");
}

// What a game that stopped in the middle of a change (or a kick, on the leader's) left, as the next login finds it.
TEST_F(TeamChangeTest, TheNextLoginMendsTheHalvesThatAStoppedChangeLeft) {
  struct Case {
    const char* what;
    const char* unfinished;
    const char* record;
    const char* copy;
    std::vector<const char*> rows;
    /// The team that the player is then in, whole.
    const char* endsIn;
  };
  const Case cases[] = {
      {"a join, after the row", R"(["t1_Apples"])", "", "", {"t1_Apples"}, ""},
      {"a move, after the record",
       R"(["t1_Apples","t2_Others"])",
       "t1_Apples",
       "t2_Others",
       {"t1_Apples", "t2_Others"},
       "t1_Apples"},
      {"a move, after the new row",
       R"(["t1_Apples","t2_Others"])",
       "t2_Others",
       "t2_Others",
       {"t1_Apples", "t2_Others"},
       "t2_Others"},
      {"a leave, after the record", R"(["t1_Apples"])", "", "t1_Apples", {"t1_Apples"}, ""},
      {"a leader's kick, after the row", "", "t1_Apples", "t1_Apples", {}, ""},
      {"nothing", "", "t2_Others", "t2_Others", {"t2_Others"}, "t2_Others"},
  };
  const auto team = [](std::string_view id) -> const Team* {
    return id.empty() ? nullptr : id == kApples.teamId ? &kApples : &kOthers;
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Lay(nullptr);
    Put("Users/me", Me(team(each.record)));
    Put("Usersjp/me", Me(team(each.copy)));
    for (const char* row : each.rows) Put(fmt::format("TeamUsers/{}/me", row), Me(team(row)));
    TeamChange::kUnfinished.Set(each.unfinished);

    Revisit();
    EXPECT_EQ(Where(), WhereIn(each.endsIn));
    EXPECT_EQ(Unfinished(), "");
    EXPECT_EQ(Shown(), *each.endsIn ? "OwnTeam" : "NoTeam");
    ASSERT_TRUE(Page().firebaseUser);
    EXPECT_EQ(Page().firebaseUser->teamID, each.endsIn);
    EXPECT_TRUE(Read("TeamUsers/t1_Apples/u9")) << "the other members stay";
  }
}

// A team whose making stopped once the creator's row was written, before the record: the next login takes the row,
// and the team, which has no member left and whose leader the player was, goes too.
TEST_F(TeamChangeTest, ATeamWhoseMakingStoppedHalfWayGoesAtTheNextLogin) {
  Lay(nullptr);
  const Team made = MakeTeam("t3_Made", "Made", "me");
  Put("Team/t3_Made", made);
  Put("TeamUsers/t3_Made/me", Me(&made));
  TeamChange::kUnfinished.Set(R"(["t3_Made"])");
  Revisit();
  EXPECT_FALSE(Read("TeamUsers/t3_Made"));
  EXPECT_FALSE(Read("Team/t3_Made"));
  EXPECT_TRUE(Read("Team/t1_Apples"));
  EXPECT_EQ(Shown(), "NoTeam");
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
