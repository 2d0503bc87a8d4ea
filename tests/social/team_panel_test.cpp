/*
 * Drives the own-team panel through the hub: tests write members, teams, messages and help counts
 * into the cloud database, open the panel as a chosen player, then compare what the screen shows
 * and what the database holds afterwards. The helpers build on one another: Members fills the
 * roster, OpenChat writes the team record and opens the panel, OpenMembers goes on to the member
 * tab, and RowIds and Shown turn its rows into strings to compare. The panel and its managers are
 * reached through shared instances, so a test that opens the panel twice carries their state
 * along. Loads answer asynchronously, which is why Settle stands between an action and the checks
 * that depend on its answer.
 */
#include <gmock/gmock.h>

#include "driver/screen.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "framework/ui/ui_manager.h"
#include "social/chat_view.h"
#include "social/team_helps.h"
#include "social/team_info_window.h"
#include "social/team_search_views.h"
#include "team_panel_fixture.h"

namespace mirvo {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class TeamPanelTest : public TeamPanelFixture {
 protected:
  void SetUp() override { OpenHub(); }

  // Replaces the whole roster. An empty list leaves the team with no member node at all, which is
  // how a test gets a team without members.
  void Members(const std::vector<User>& members) {
    // Writing null removes the node. Without it, a test that loops over cases would keep members
    // of the case before, since the writes below only touch the uids they name.
    Write("TeamUsers/" + std::string(kTeam), json(nullptr));
    for (const User& member : members) Write("TeamUsers/" + std::string(kTeam) + "/" + member.uid, ToJson(member));
  }
  /// The chat as `user` sees it, for a team led by `leader`.
  void OpenChat(const User& user, const std::string& leader) {
    const Team team = SweetsTeam(leader);
    // The record has to be there before the panel opens, because the chat looks the team up and
    // leaves the page when it finds none.
    Write("Team/" + std::string(kTeam), ToJson(team));
    OpenPanel(user, team);
  }
  /// The member tab.
  void OpenMembers(const User& user, const std::string& leader) {
    OpenChat(user, leader);
    MyTeamManager::Instance->OnClickMyTeamBtn();
    Settle();
  }

  static std::vector<Ref<UserInfoItem>> Rows() {
    std::vector<Ref<UserInfoItem>> rows;
    // The children come in display order, so the index of a row is its place in the list, counted
    // from zero.
    for (const Ref<Object>& row : MyTeamManager::Instance->myTeamParent->Children()) {
      rows.push_back(row->Get<UserInfoItem>());
    }
    return rows;
  }
  static std::vector<std::string> RowIds() {
    std::vector<std::string> ids;
    for (const Ref<UserInfoItem>& row : Rows()) ids.push_back(row->GetUser().uid);
    return ids;
  }
  /// What a row shows, its texts in the order of the layout, joined by "|".
  static std::string Shown(const Object& row) {
    std::string shown;
    for (const Ref<Text>& text : row.GetAllInChildren<Text>()) {
      // Hidden texts are left out, so the string also tells which parts of a row are switched on:
      // a row with a medal gives "Level 240|6|Player 14", one with a number "Level 210|0|4|Player
      // 11".
      if (!text->object->IsActiveInTree()) continue;
      shown += (shown.empty() ? "" : "|") + text->GetText();
    }
    return shown;
  }
  static std::string Shown(const Ref<UserInfoItem>& row) { return Shown(*row->object); }
};

// The roster is u00 to u14 at levels 100 to 240 in steps of 10, plus "me" at 125. The levels add
// up to 2550 + 125 = 2675, which must show in the panel, in the team record and in the details
// window.
TEST_F(TeamPanelTest, TheMemberTabListsByLevelMarksThePlacesAndWritesTheTeamsSizeAndScore) {
  std::vector<User> members;
  int score = 0;
  for (int i = 0; i < 15; ++i) {
    members.push_back(Member(fmt::format("u{:02}", i), fmt::format("Player {}", i), 100 + i * 10));
    score += members.back().level;
  }
  // Markup in a name must reach the row as plain characters; u04 has level 140 and so stands
  // eleventh, at rows[10].
  members[4].name = "<color=#ff0000>Red</color> and a name that runs long";
  members.push_back(Member("me", "Ann", 125));
  score += 125;
  Members(members);
  Write("UserHelpCount/" + MonthKey() + "/u14", json(6));
  // A count stored as a string must read like a number: u13 is expected to show 11, just as u14
  // shows its numeric 6.
  Write("UserHelpCount/" + MonthKey() + "/u13", json("11"));

  OpenMembers(Member("me", "Ann", 125), "u14");
  std::vector<std::string> expected;
  // Levels 240 down to 130 come first, then "me" at 125 falls between u03 (130) and u02 (120).
  for (int i = 14; i >= 3; --i) expected.push_back(fmt::format("u{:02}", i));
  expected.insert(expected.end(), {"me", "u02", "u01", "u00"});
  EXPECT_THAT(RowIds(), ElementsAreArray(expected));

  const std::vector<Ref<UserInfoItem>> rows = Rows();
  // Stops the test here on a wrong count, since the checks below index as far as rows[12].
  ASSERT_EQ(rows.size(), 16u);
  // The first three carry medals and no number; the leader and the player have their own styles.
  EXPECT_EQ(Shown(rows[0]), "Level 240|6|Player 14");
  EXPECT_EQ(Shown(rows[1]), "Level 230|11|Player 13");
  EXPECT_EQ(Shown(rows[3]), "Level 210|0|4|Player 11");
  EXPECT_EQ(Shown(rows[10]), "Level 140|0|11|<color=#ff0000>Red</color> and a name that runs long");
  EXPECT_EQ(Shown(rows[12]), "Level 125|0|13|Ann");
  Do("expect text 16/50");
  // SweetsTeam wrote a userNum of 3, so 16 can only come from the member tab counting the rows and
  // writing the result back.
  EXPECT_EQ(Read("Team/" + std::string(kTeam) + "/userNum").value, json(16));
  EXPECT_EQ(Read("Team/" + std::string(kTeam) + "/score").value, json(score));
  // The leader is among the members, so loading the tab must leave the leadership alone.
  EXPECT_EQ(Read("Team/" + std::string(kTeam) + "/createUserID").value, json("u14"));
  EXPECT_EQ(MyTeamView::Instance->teamScore, score);

  // The details show the team as the member tab found it; only the leader may edit it.
  Write("TeamHelpCount/" + MonthKey() + "/" + kTeam, json(42));
  const Ref<MyTeamInfoWindow> details = UIManager::OpenUIWindow<MyTeamInfoWindow>();
  Settle();
  ASSERT_TRUE(UIManager::IsOpen(details));
  Do("expect text " + std::to_string(score));
  Do("expect text 42");
  Do("expect text 16/50");
  Do("expect control OnClickLeave");
  Do("expect no-control OnClickEdit");
}

// Any client may write a member's row. A level that no level can be counts as the nearest one that can, in the member
// tab, in the team's window and in the score written for the leaderboards, and no sum of them wraps round.
TEST_F(TeamPanelTest, MemberLevelsOutsideWhatALevelCanBeCountAsTheNearestThatCan) {
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  constexpr int kLast = UserData::GetMaxLevel();
  struct Case {
    const char* what;
    std::vector<int> levels;
    int score;
    /// The levels of the rows, highest first.
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"three at a billion", {1'000'000'000, 1'000'000'000, 1'000'000'000}, 3 * kLast, {kLast, kLast, kLast}},
      {"two at the largest int", {kMost, kMost}, 2 * kLast, {kLast, kLast}},
      {"one at the least int", {70, kLeast, 55}, 125, {70, 55, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<User> members;
    for (const int level : test.levels) {
      // The size is read before the push, so the uids run m0, m1, m2 in the order of the levels.
      members.push_back(Member(fmt::format("m{}", members.size()), fmt::format("Player {}", members.size()), level));
    }
    Members(members);
    OpenMembers(members.front(), members.front().uid);

    std::vector<std::string> levels, expected;
    for (const Ref<UserInfoItem>& row : Rows()) {
      const std::string shown = Shown(row);
      // The level is the first text of a member row, so "Level 70|0|Player 0" is cut to "Level
      // 70".
      levels.push_back(shown.substr(0, shown.find('|')));
    }
    for (const int level : test.shown) expected.push_back(fmt::format("Level {}", level));
    EXPECT_THAT(levels, ElementsAreArray(expected));
    EXPECT_EQ(MyTeamView::Instance->teamScore, test.score);
    EXPECT_EQ(Read("Team/" + std::string(kTeam) + "/score").value, json(test.score));

    // The team's window, as a player who is looking for a team sees it.
    TeamManager::Instance->selectTeam = SweetsTeam(members.front().uid);
    const Ref<TeamInfoWindow> window = UIManager::OpenUIWindow<TeamInfoWindow>();
    Settle();
    levels.clear();
    expected.clear();
    for (const Ref<TeamInfoUserItem>& row : window->object->GetAllInChildren<TeamInfoUserItem>()) {
      const std::string shown = Shown(*row->object);
      // In this window the level is the last text of the row, hence the search from the end. A row
      // with a single text has no "|", and npos + 1 wraps to 0, which keeps the whole string.
      levels.push_back(shown.substr(shown.rfind('|') + 1));
    }
    for (const int level : test.shown) expected.push_back(std::to_string(level));
    EXPECT_THAT(levels, ElementsAreArray(expected));
    const std::string score = std::to_string(test.score);
    EXPECT_TRUE(ShowsInOrder({"Score", score}));
    // Closed before the next case, which opens the window again for its own roster.
    UIManager::CloseUIWindow(window, false);
    Settle();
  }
}

TEST_F(TeamPanelTest, TwoLoadsOfTheMemberTabThatOverlapCountTheTeamOnce) {
  const std::vector<User> members = {Member("me", "Ann", 125), Member("u1", "Bo", 60), Member("u2", "Cy", 41)};
  Members(members);
  OpenChat(members[0], "me");
  // A double tap: the second load goes out before the first one's answer is back.
  MyTeamManager::Instance->OnClickMyTeamBtn();
  MyTeamManager::Instance->OnClickMyTeamBtn();
  Settle();
  // Three rows, not six, and below 125 + 60 + 41 = 226, not 452: the answer of one load must not
  // be added on top of the other's.
  EXPECT_THAT(RowIds(), ElementsAre("me", "u1", "u2"));
  EXPECT_EQ(MyTeamView::Instance->teamScore, 226);
  EXPECT_EQ(Read("Team/" + std::string(kTeam) + "/score").value, json(226));
}

// The player "me" is in none of the rosters, so the outcome depends on the listed members and the
// recorded leader alone.
TEST_F(TeamPanelTest, OpeningTheMemberTabHandsLeadershipToTheHighestLevelOrRemovesAnEmptyTeam) {
  struct Case {
    const char* what;
    std::vector<User> members;
    const char* leader;
    // The uid expected in createUserID afterwards. In the first case it stays "lead" at level 3
    // although "a" has level 9: a higher level counts only once the leader is missing.
    std::optional<std::string> leads;  // none: the team is removed
    const char* firstRow;
  };
  const Case cases[] = {
      {"the leader is listed", {Member("a", "A", 9), Member("lead", "L", 3)}, "lead", "lead", "a"},
      {"the leader is gone", {Member("a", "A", 9), Member("b", "B", 40), Member("c", "C", 12)}, "lead", "b", "b"},
      {"equal levels: the last that the database returns",
       {Member("a", "A", 40), Member("b", "B", 40), Member("c", "C", 2)},
       "lead",
       "b",
       "b"},
      {"no member is left", {}, "lead", std::nullopt, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Members(test.members);
    OpenMembers(Member("me", "Ann", 5), test.leader);
    // OpenMembers has settled already; these further rounds leave time for the writes that follow
    // from the loaded list.
    Settle();
    const CloudSnapshot team = Read("Team/" + std::string(kTeam));
    if (test.leads) {
      EXPECT_EQ(team.value->value("createUserID", ""), *test.leads);
      EXPECT_EQ(RowIds().front(), test.firstRow);
    } else {
      EXPECT_FALSE(team.Exists());
      EXPECT_THAT(RowIds(), IsEmpty());
      EXPECT_EQ(MyTeamView::Instance->teamMembersText->GetText(), "0/50");
      // The team is gone as the chat looks at it next, and the page leaves it.
      Do("expect text The newest teams");
    }
  }
}

TEST_F(TeamPanelTest, OnlyTheLeaderShowsAKickButtonAndOnlyOnOthersRows) {
  Members({Member("lead", "Lea", 50), Member("b", "Bo", 20)});
  // First as a plain member: tapping the rows, the player's own and the leader's, must bring up no
  // button.
  OpenMembers(Member("b", "Bo", 20), "lead");
  for (const Ref<UserInfoItem>& row : Rows()) row->OnClickItem();
  Do("expect no-text Kick");

  OpenMembers(Member("lead", "Lea", 50), "lead");
  const std::vector<Ref<UserInfoItem>> rows = Rows();
  ASSERT_THAT(RowIds(), ElementsAre("lead", "b"));
  // The leader's own row stays without the button even when tapped.
  rows[0]->OnClickItem();
  EXPECT_EQ(Shown(rows[0]), "Level 50|0|Lea");
  rows[1]->OnClickItem();
  EXPECT_EQ(Shown(rows[1]), "Level 20|0|Bo|Kick");
  // A second tap hides the button again, so the row has to be tapped once more before the kick
  // below.
  rows[1]->OnClickItem();
  EXPECT_EQ(Shown(rows[1]), "Level 20|0|Bo");

  rows[1]->OnClickItem();
  rows[1]->OnClickKick();
  Settle();
  // The tapped member is handed to the window through selectKickUser, so it must name "b" and not
  // the leader.
  EXPECT_EQ(MyTeamManager::Instance->selectKickUser.uid, "b");
  Do("expect window KickTeamWindow");
}

TEST_F(TeamPanelTest, WithoutATeamTheDetailsStayClosedAndAGoneTeamLeavesThePanel) {
  Members({Member("me", "Ann", 5)});
  OpenMembers(Member("me", "Ann", 5), "me");
  Do("expect text Sweets");

  // A record that no longer reads as a team is logged and changes nothing.
  Write("Team/" + std::string(kTeam), json("broken"));
  // Makes the chat look at the team record again, which is how the panel notices a change made
  // behind its back.
  ChatView::Instance->UpdateOnline();
  Settle();
  EXPECT_THAT(TakeErrors(), ElementsAre(::testing::HasSubstr("malformed")));
  EXPECT_TRUE(TeamManager::Instance->firebaseTeam);

  // The last other member left and the team went: the player sees the teams to join.
  Write("Team/" + std::string(kTeam), json(nullptr));
  ChatView::Instance->UpdateOnline();
  Settle();
  Do("expect text The newest teams");
  // Leaving clears the local team and also resets the player's own record, its teamID to empty and
  // its badge to "badge_0".
  EXPECT_FALSE(TeamManager::Instance->firebaseTeam);
  EXPECT_EQ(TeamManager::Instance->firebaseUser->teamID, "");
  EXPECT_EQ(TeamManager::Instance->firebaseUser->badge, "badge_0");

  const Ref<MyTeamInfoWindow> details = UIManager::OpenUIWindow<MyTeamInfoWindow>();
  Settle();
  // Asked only after settling: opening the window is allowed to start, but without a team it must
  // not stay open.
  EXPECT_FALSE(UIManager::IsOpen(details));
  Do("expect no-control OnClickLeave");
}

TEST_F(TeamPanelTest, HelpsGivenAtOnceAllCountForTheMonthAndANewMonthStartsFromNothing) {
  // Seven requests, so that each help has one of its own: r0 to r5 for the first month and r6 for
  // the next.
  for (int request = 0; request < 7; ++request) Post(Request("r" + std::to_string(request), "bob", "Bob"));
  OpenChat(Member("me", "Ann", 5), "me");
  // The team starts from 3, stored as a string, so six helps must give the number 9, while the
  // player's count starts from nothing and gives 6. Helps that overwrote one another's count would
  // end lower.
  Write("TeamHelpCount/" + MonthKey() + "/" + kTeam, json("3"));
  // Each help is sent before the one before it was answered.
  for (int help = 0; help < 6; ++help) GiveHelp(kTeam, "r" + std::to_string(help), "me");
  Settle();
  EXPECT_EQ(Read("TeamHelpCount/" + MonthKey() + "/" + kTeam).value, json(9));
  EXPECT_EQ(Read("UserHelpCount/" + MonthKey() + "/me").value, json(6));

  // A new month counts from nothing, and leaves the last one as it stood.
  const std::string lastMonth = MonthKey();
  Do("clock 2764800");
  // If the key had not changed, the checks below would be reading the old month's counts.
  ASSERT_NE(MonthKey(), lastMonth);
  GiveHelp(kTeam, "r6", "me");
  Settle();
  EXPECT_EQ(Read("UserHelpCount/" + MonthKey() + "/me").value, json(1));
  EXPECT_EQ(Read("TeamHelpCount/" + MonthKey() + "/" + kTeam).value, json(1));
  EXPECT_EQ(Read("UserHelpCount/" + lastMonth + "/me").value, json(6));
}

TEST_F(TeamPanelTest, OpeningThePanelAgainDropsWhatWasQueuedForTheTeamBefore) {
  Post(Message{.messageid = "m1", .messageType = kJoined, .authorId = "x", .username = "Zed"});
  OpenChat(Member("me", "Ann", 5), "me");
  Do("expect text Zed joined the team.");
  bool ran = false;
  MyTeamManager::Instance->EnqueueAction([&ran] { ran = true; });
  // Called straight after the enqueue, with no frame in between, so the action is still waiting
  // when the panel starts over.
  MyTeamManager::Instance->InitMyTeam();
  Settle();
  EXPECT_FALSE(ran);
  // The listeners are there once again, and once only.
  Do("expect text Zed joined the team.");
  // One message, one row: a listener registered twice, or rows kept from the first opening, would
  // give two.
  EXPECT_EQ(MyTeamManager::Instance->chatParent->ChildCount(), 1);
}

TEST_F(TeamPanelTest, TheOwnTeamSearchTrimsAndListsFromTheTextOn) {
  for (const char* name : {"Apples", "Sour", "Tigers"}) {
    Team team{.teamId = std::string("t_") + name, .name = name, .badge = "badge_2", .userNum = 4};
    Write("Team/" + team.teamId, ToJson(team));
  }
  OpenChat(Member("me", "Ann", 5), "me");
  MyTeamManager::Instance->OnClickSearchTeamBtn();
  MyTeamSearchTeamView& search = *MyTeamSearchTeamView::Instance;
  // Blanks trim to nothing, and then no search starts: no loading window, no rows, and no text
  // about a missing name.
  search.searchTeamNameInputField->SetText("   ");
  search.OnClickSearch();
  Settle();
  Do("expect no-window ShopLoadingWindow");
  EXPECT_EQ(MyTeamManager::Instance->searchTeamParent->ChildCount(), 0);
  Do("expect no-text No team has that name.");

  // "Zz" sorts after every name here, so the list from there on is empty.
  search.searchTeamNameInputField->SetText("Zz");
  search.OnClickSearch();
  Settle();
  driver->RunSeconds(1);
  Do("expect text No team has that name.");

  // Trimmed to "S", this lists the names from "S" on in order, not just those beginning with it:
  // Sour, Sweets and Tigers, but not Apples. The player's own team is listed as well.
  search.searchTeamNameInputField->SetText("  S ");
  search.OnClickSearch();
  Settle();
  driver->RunSeconds(1);
  EXPECT_EQ(MyTeamManager::Instance->searchTeamParent->ChildCount(), 3);
  for (const char* shown : {"Sour", "Sweets", "Tigers"}) Do(std::string("expect text ") + shown);
  Do("expect no-text Apples");
  Do("expect no-text No team has that name.");
  Do("expect no-window ShopLoadingWindow");
}

TEST_F(TeamPanelTest, TheBadgePickerOffersTheEightBadgesAndClosesOnAChoice) {
  const Ref<UIWindowBase> picker = UIManager::OpenUIWindow("SelectBadgeWindow");
  Settle();
  std::vector<std::string> names;
  for (const Ref<BadgeItem>& badge : picker->object->GetAllInChildren<BadgeItem>()) names.push_back(badge->Name());
  EXPECT_THAT(names,
              ElementsAre("badge_1", "badge_2", "badge_3", "badge_4", "badge_5", "badge_6", "badge_7", "badge_8"));
  // Index 2 is "badge_3"; choosing a badge is enough to close the picker, with no further button.
  picker->object->GetAllInChildren<BadgeItem>()[2]->OnClickSelectBadge();
  Settle();
  // Gives the window time to close before it is asked whether it is still open.
  driver->RunSeconds(1);
  EXPECT_FALSE(UIManager::IsOpen(picker));
}

}  // namespace
}  // namespace mirvo
