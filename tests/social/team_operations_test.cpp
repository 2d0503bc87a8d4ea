/*
 * Drives creating, joining, leaving, editing and kicking in a team, through the windows that a
 * player taps or straight through DBManager, and then reads back what was written. The tests start
 * from a settled hub at level 54 and set up the page's cache (firebaseUser, firebaseTeam) and the
 * database separately, so that the two can disagree where a test needs it. Operations answer
 * later, so Settle has to run between an operation and the reads that judge it. A player's record
 * has several copies, under Users, under Users plus the region and under TeamUsers, and tests
 * check the copies that matter along with the gold and the open windows.
 */
#include <limits>

#include <gmock/gmock.h>
#include "driver/screen.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/core/files.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "framework/ui/not_saved_window.h"
#include "framework/ui/ui_manager.h"
#include "social/cloud_answers.h"
#include "social/create_team_manager.h"
#include "social/team_windows.h"
#include "team_fixture.h"

namespace mirvo {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Optional;

// Adds two starting points to the page fixture: Form for a player about to create a team, and
// LedTeam for one who already leads one. The player's own level is 54 here, while records that the
// game publishes carry 55, which is why both numbers turn up below.
class TeamOperationsTest : public TeamPageTest {
 protected:
  void SetUp() override {
    // The login that Open starts sends requests of its own. Settling here lets their answers
    // arrive before a test puts its own user and team on the page, which a late answer could
    // otherwise overwrite.
    Open(54);
    Settle();
  }

  /// The create tab, filled in.
  CreateTeamView& Form(std::string_view name, std::string_view description = "", int openLevel = 0) {
    // The taps come before Instance is read, so that the view is the one on show. The loop at the
    // end only raises the level, in steps of 50: an openLevel of 100 takes two presses from 0, and
    // a value between steps ends on the next one up.
    Do("tap ClickTeam");
    Do("tap OnClickCreateTeam");
    CreateTeamView& form = *CreateTeamView::Instance;
    // The form checks what the field's own limit would hold back.
    form.teamNameInputField->characterLimit = 0;
    form.teamNameInputField->SetText(name);
    form.teamInfoInputField->SetText(description);
    while (form.openLevel < openLevel) form.OnClickRightOpenLvel();
    return form;
  }

  /// A team led by "me" with the member "u2", as the page holds it after the login.
  Team LedTeam() {
    // Writes the team both to the database and to the page, without a new login. The member "u2"
    // is merely counted here, in userNum; a test that needs u2's record or row puts them itself.
    // Member leaves the region empty, so a test of a regional copy sets one, such as "jp".
    Team team = MakeTeam("t1_Leaders", "Leaders", "me");
    team.userNum = 2;
    Put("Team/t1_Leaders", team);
    StorePlayer(Member("me", "Me", &team, 55));
    Page().firebaseUser = Member("me", "Me", &team, 55);
    Page().firebaseTeam = team;
    return team;
  }
};

// Each row breaks one rule, so the answer shows which check caught it. Lengths are taken after
// trimming: "  ab  " is six characters but counts as two. Three and fifteen are within the limits,
// so "ok]" and "fifteen.letters" get as far as the symbol check, while the sixteen characters of
// "sixteen letters!" do not.
TEST_F(TeamOperationsTest, TheCreateFormRefusesInItsOrderAndTellsWhy) {
  // Without a user on the page the create button would ask for a player name first, and without
  // enough gold it would open the shop. Both are provided so that the form's own checks give the
  // answer.
  Page().firebaseUser = User{.uid = "me", .name = "Me"};
  Player().AddUserGold(5000);
  struct Case {
    const char* name;
    const char* description;
    int openLevel;
    const char* tip;
    const char* toast;
  };
  const char* const kLength = "Team name should be more than three and no more than fifteen characters!";
  const Case cases[] = {
      {"Good Team", "", 100, "", "Required levels must not be higher than your own level"},
      {"ab", "", 0, kLength, ""},
      {"  ab  ", "", 0, kLength, ""},
      {"sixteen letters!", "", 0, kLength, ""},
      {"fifteen.letters", "", 0, "", "This symbol \".\" is not supported"},
      {"a/b", "", 0, "", "This symbol \"/\" is not supported"},
      {"we#1", "", 0, "", "This symbol \"#\" is not supported"},
      {"pay$", "", 0, "", "This symbol \"$\" is not supported"},
      {"[ok]", "", 0, "", "This symbol \"[\" is not supported"},
      {"ok]", "", 0, "", "This symbol \"]\" is not supported"},
      {"shithead", "", 0, "Invalid name.Please type another one.", ""},
      {"Nice", "you bullshit", 0, "Invalid description.Please type another one.", ""},
  };
  for (const Case& each : cases) {
    CreateTeamView& form = Form(each.name, each.description, each.openLevel);
    form.OnClickCreateTeam();
    driver->RunSeconds(0.1);
    // A hidden tip counts as no tip, whatever text its object still holds from an earlier case.
    const bool tipShown = form.tipText->object->IsActive();
    EXPECT_EQ(tipShown ? form.tipText->GetText() : "", each.tip) << each.name;
    if (*each.toast) {
      EXPECT_TRUE(ShowsText(each.toast)) << each.name;
    }
    EXPECT_THAT(OpenWindows(), IsEmpty()) << each.name;
    // Gives the toast time to go away, so that the next case can't find the words of this one.
    driver->RunSeconds(3);
  }
  EXPECT_FALSE(Read("Team")) << "nothing was created";
  // The database's side refuses such a name too, whoever asks for it.
  UIManager::OpenUIWindow("ShopLoadingWindow");
  // Calls the operation directly, past the form and its checks. A busy window was opened first
  // because the operation is expected to close it even when it refuses; otherwise the player would
  // stay stuck behind it.
  DBManager::Instance->CreateTeam("x/y", "", "badge_1", true, 0);
  Settle();
  EXPECT_FALSE(Read("Team"));
  EXPECT_THAT(OpenWindows(), IsEmpty()) << "and closes the busy window";
  // A control character, which no field takes, is named by its code.
  EXPECT_THAT(ReservedSymbol("tab\there"), Optional(std::string("U+0009")));
  // An empty answer means that the text holds no reserved symbol; spaces and letters outside ASCII
  // give none.
  EXPECT_FALSE(ReservedSymbol("Ünïcode ok"));

  // Short of the price, the shop opens instead.
  Player().DelUserGold(Player().GetUserGold() - 999);
  // DelUserGold takes the amount to remove, so removing all but 999 leaves a purse below the price
  // whatever it held before. The name is a good one, so the price is the check that stops it.
  Form("Fine").OnClickCreateTeam();
  EXPECT_THAT(OpenWindows(), Contains("GameShopWindow"));
  EXPECT_FALSE(Read("Team"));
}

TEST_F(TeamOperationsTest, TheCreateFormsLevelArrowsStepByFiftyFromZeroWithoutACap) {
  CreateTeamView& form = Form("Arrows");
  constexpr int kTop = UserData::GetMaxLevel();
  // The highest step that an int holds.
  constexpr int kLast = std::numeric_limits<int>::max() / CreateTeamView::kLevelStep * CreateTeamView::kLevelStep;
  struct Case {
    int from;
    const char* arrow;
    int presses;
    int to;
  };
  // Left from 100 goes 50, 0 and stays at 0. Right passes the game's top level without stopping.
  // The last row guards against overflow: kLast is 2147483600 with a step of 50, so the first
  // press reaches it and the second, which would need 2147483650, changes nothing.
  const Case cases[] = {
      {0, "OnClickRightOpenLvel", 2, 100},
      {100, "OnClickLeftOpenLvel", 3, 0},
      {kTop - 50, "OnClickRightOpenLvel", 3, kTop + 100},
      {kLast - 50, "OnClickRightOpenLvel", 2, kLast},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(fmt::format("{} {} times from {}", each.arrow, each.presses, each.from));
    // The start is set directly, since getting near kLast by presses would take over 42 million of
    // them.
    form.openLevel = each.from;
    for (int press = 0; press < each.presses; ++press) Do(fmt::format("tap {}", each.arrow));
    EXPECT_EQ(form.openLevel, each.to);
    EXPECT_EQ(form.openLevelText->GetText(), std::to_string(each.to));
  }
}

// The create button finds no user, opens the naming window and leaves a note in
// isCreateUserByCreateTeam. Once the record is written, the note makes the creation run again with
// the form's values and is cleared, so one press of the button leads to both a player and a team.
TEST_F(TeamOperationsTest, APlayerWithoutARecordNamesThemselfAndTheTeamIsMadeForExactlyItsPrice) {
  // Empties the purse before adding the price, so that a final balance of 0 proves that the price
  // was taken exactly once.
  Player().DelUserGold(Player().GetUserGold());
  Player().AddUserGold(CreateTeamView::kPrice);
  CreateTeamView& form = Form("abc", "  Friendly  ");
  form.OnClickRightType();
  form.OnClickCreateTeam();
  ASSERT_THAT(OpenWindows(), Contains("TeamCreateUserWindow"));
  EXPECT_TRUE(Page().isCreateUserByCreateTeam);

  // Too short a name, then one with a symbol that paths reserve, then a good one.
  for (const char* refused : {"Al", "A/l"}) {
    // "Al" is refused for its length and "A/l", which is long enough, for its slash. The tap
    // before typing makes the new text replace the refused one, which is why the record ends up as
    // plain "Alice".
    Do("tap userNameInputField");
    Do(std::string("type ") + refused);
    Do("tap OnClickCreateUser");
    EXPECT_TRUE(ShowsText("Invalid name.Please type another one.")) << refused;
  }
  Do("tap userNameInputField");
  Do("type Alice");
  Do("tap OnClickCreateUser");
  Settle();

  ASSERT_TRUE(Page().firebaseUser);
  // The game makes up the uid, so the test takes it from the page and uses it to build the paths
  // that it reads.
  const std::string uid = Page().firebaseUser->uid;
  EXPECT_EQ(RecordManager::GetStringRecord(TeamManager::kTable, TeamManager::kUserIdKey, ""), uid);
  EXPECT_FALSE(Page().isCreateUserByCreateTeam);
  ASSERT_TRUE(Page().firebaseTeam) << "the create button ran again once the record was there";
  const Team team = *Page().firebaseTeam;
  EXPECT_EQ(team.name, "abc");
  EXPECT_EQ(team.teamInfo, "Friendly");
  EXPECT_FALSE(team.isOpen);
  EXPECT_EQ(team.createUserID, uid);
  // The team's region is the city stored for the player, or "hk" when none is stored; the test
  // accepts either, as it doesn't set the city.
  const std::string city = RecordManager::GetStringRecord(UserData::kTable, "city", "");
  EXPECT_EQ(team.region, city.empty() ? "hk" : city);
  EXPECT_EQ(Player().GetUserGold(), 0);
  EXPECT_EQ(ReadAs<Team>("Team/" + team.teamId)->name, "abc");
  for (const std::string& path : std::vector<std::string>{"Users/" + uid, "TeamUsers/" + team.teamId + "/" + uid}) {
    const std::optional<User> written = ReadAs<User>(std::string(path));
    ASSERT_TRUE(written) << path;
    EXPECT_EQ(written->name, "Alice") << path;
    EXPECT_EQ(written->teamID, team.teamId) << path;
    EXPECT_EQ(written->level, 55) << path;
  }
  EXPECT_THAT(OpenWindows(), Not(Contains("TeamCreateUserWindow")));
}

// Covers a kick that goes through, then the rule that decides who may kick whom, then a refused
// kick. The order matters, because the last part replaces the page's user with someone who is not
// the leader.
TEST_F(TeamOperationsTest, OnlyTheLeaderRemovesAMemberAndOnlyTheMembersTeamFieldsChange) {
  const Team team = LedTeam();
  // The member's own record has moved on since the panel listed it.
  User listed = Member("u2", "<color=#00ff00>Zed</color>", &team, 40);
  // The region decides where the second copy of the record lies, here Usersjp/u2. The current
  // record then differs from the listed one in level (77 against 40) and in facebookID, so a kick
  // that wrote the listed copy back would show up as 40 and a lost link.
  listed.region = "jp";
  User current = listed;
  current.level = 77;
  current.facebookID = "fb2";
  Put("Users/u2", current);
  Put("Usersjp/u2", current);
  Put("TeamUsers/t1_Leaders/u2", listed);
  Panel().selectKickUser = listed;

  const Ref<KickTeamWindow> window = UIManager::OpenUIWindow<KickTeamWindow>();
  driver->RunSeconds(0.5);
  // The name's colour tag has to appear as text: another player chose the name, and it must not
  // style the question.
  EXPECT_TRUE(ShowsText("Do you want to kick <color=#00ff00>Zed</color> out of your team?"));
  window->OnClickKickUser();
  Settle();

  // The bar and the help counter are stored as JSON strings, "1" and "0", while userNum is a
  // number. The types have to match, as a comparison with the number 1 would fail here.
  EXPECT_THAT(Read("TeamBlacklist/t1_Leaders/u2"), Optional(nlohmann::json("1")));
  EXPECT_THAT(Read("UserHelpCount/" + MonthKey() + "/u2"), Optional(nlohmann::json("0")));
  EXPECT_THAT(Read("Team/t1_Leaders/userNum"), Optional(nlohmann::json(1)));
  EXPECT_FALSE(Read("TeamUsers/t1_Leaders/u2"));
  for (const char* path : {"Users/u2", "Usersjp/u2"}) {
    const std::optional<User> kicked = ReadAs<User>(std::string(path));
    ASSERT_TRUE(kicked) << path;
    EXPECT_EQ(kicked->teamID, "") << path;
    EXPECT_EQ(kicked->teamName, "") << path;
    EXPECT_EQ(kicked->badge, "badge_0") << path;
    EXPECT_EQ(kicked->level, 77) << path;
    EXPECT_EQ(kicked->facebookID, "fb2") << path;
  }
  EXPECT_THAT(OpenWindows(), IsEmpty());

  // The barred player's gate to the team stays shut (the window tests it with this answer).
  const std::optional<User> leader = Page().firebaseUser;
  // These copies are taken while the page still holds the leader, before the last part swaps the
  // user.
  const std::optional<Team> led = Page().firebaseTeam;
  User other = Member("u3", "Other", &team);
  struct Case {
    const char* what{};
    std::optional<User> leader;
    User member;
    bool refused{};
  };
  User notLeader = other;
  // KickRefusal gives a reason when the kick is refused and nothing when it may go ahead. It takes
  // a leader whose uid is the team's createUserID, a member of that same team, and a member other
  // than the leader.
  const Case cases[] = {
      {"a member", leader, other, false},
      {"by a member", notLeader, Member("u4", "Four", &team), true},
      {"the leader's own record", leader, *leader, true},
      {"one of another team", leader, Member("u5", "Five", nullptr), true},
      {"without a record", std::nullopt, other, true},
  };
  for (const Case& each : cases)
    EXPECT_EQ(KickRefusal(each.leader, led, each.member).has_value(), each.refused) << each.what;

  // A kick that the page refuses writes nothing.
  Page().firebaseUser = notLeader;
  Put("TeamUsers/t1_Leaders/u4", Member("u4", "Four", &team));
  Panel().selectKickUser = Member("u4", "Four", &team);
  // KickUser takes no argument: its target is the panel's selectKickUser, and who is kicking comes
  // from the page's user, so both are set beforehand.
  DBManager::Instance->KickUser();
  Settle();
  EXPECT_TRUE(Read("TeamUsers/t1_Leaders/u4"));
  EXPECT_FALSE(Read("TeamBlacklist/t1_Leaders/u4"));
}

// The panel's list is stale in full here: the row under the old team is gone and the player's
// record names another team. Taking the team fields away would throw the player out of a team that
// this leader doesn't lead.
TEST_F(TeamOperationsTest, AKickFromAListThatIsOutOfDateLeavesAMemberWhoHasMovedOn) {
  const Team team = LedTeam();
  // The name carries what a formatter might act on: placeholders, a colour tag, and a backslash
  // followed by an n. Each must survive being put into the question.
  const User listed = Member("u2", "{0}{1} <color=red>Zed</color>\\n", &team, 40);
  Put("TeamUsers/t1_Leaders/u2", listed);
  // Since the panel listed the member, the member has moved to another team.
  const Team other = MakeTeam("t2_Others", "Others", "u9");
  User moved = Member("u2", "Zed", &other, 40);
  moved.region = "jp";
  for (const char* path : {"Users/u2", "Usersjp/u2", "TeamUsers/t2_Others/u2"}) Put(path, moved);
  Put("TeamUsers/t1_Leaders/u2", "null");
  Panel().selectKickUser = listed;

  // The window asks in the table's words, whose own colours are read, and the name in them stays as it was written.
  ChangeGameText(GameTextKey::Team_kick, "<color=#773710>Remove</color> {0}?");
  const Ref<KickTeamWindow> window = UIManager::OpenUIWindow<KickTeamWindow>();
  driver->RunSeconds(0.5);
  // The table's own colour tag is read and so doesn't appear around "Remove", while the name's
  // placeholders, tag and backslash show as written. This holds if the name goes in once and the
  // result is neither formatted nor parsed again.
  EXPECT_TRUE(ShowsText("Remove {0}{1} <color=red>Zed</color>\\n?"));
  window->OnClickKickUser();
  Settle();

  for (const char* path : {"Users/u2", "Usersjp/u2", "TeamUsers/t2_Others/u2"}) {
    const std::optional<User> member = ReadAs<User>(path);
    ASSERT_TRUE(member) << path;
    EXPECT_EQ(member->teamID, "t2_Others") << path;
    EXPECT_EQ(member->badge, other.badge) << path;
  }
  EXPECT_FALSE(Read("TeamBlacklist/t1_Leaders/u2")) << "nothing of the kick is written";
  EXPECT_FALSE(Read("UserHelpCount/" + MonthKey() + "/u2"));
  // The count stays at 2, since no member was removed by this kick.
  EXPECT_THAT(Read("Team/t1_Leaders/userNum"), Optional(nlohmann::json(2)));
  EXPECT_THAT(OpenWindows(), IsEmpty());
}

// A row whose player's own record names another team, or none, or is missing, is no member: the kick removes the
// row, and writes nothing of that player's own (no record, no counter, no bar).
TEST_F(TeamOperationsTest, AKickOfARowThatIsNoMemberTakesTheRowAlone) {
  const Team team = LedTeam();
  const Team other = MakeTeam("t2_Others", "Others", "u9");
  struct Case {
    const char* what{};
    std::optional<User> record;
  };
  const Case cases[] = {
      {"a record without a team", Member("u2", "Zed", nullptr, 40)},
      {"a record of another team", Member("u2", "Zed", &other, 40)},
      {"no record", std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Writing null deletes the node, which gives the case of a player without a record.
    Put("Users/u2", each.record ? ToJson(*each.record) : "null");
    const User row = Member("u2", "Zed", &team, 40);
    Put("TeamUsers/t1_Leaders/u2", row);
    // Kept for comparison after the kick. In the case without a record it is empty, so the later
    // check also proves that the kick didn't create one.
    const std::optional<nlohmann::json> before = Read("Users/u2");
    Panel().selectKickUser = row;

    const Ref<KickTeamWindow> window = UIManager::OpenUIWindow<KickTeamWindow>();
    driver->RunSeconds(0.5);
    window->OnClickKickUser();
    Settle();

    EXPECT_FALSE(Read("TeamUsers/t1_Leaders/u2"));
    EXPECT_EQ(Read("Users/u2"), before);
    EXPECT_FALSE(Read("TeamBlacklist/t1_Leaders/u2"));
    EXPECT_FALSE(Read("UserHelpCount/" + MonthKey() + "/u2"));
    // The count is left alone, as the row removed was not a member's. It still reads 2 after all
    // three cases, which share one team.
    EXPECT_THAT(Read("Team/t1_Leaders/userNum"), Optional(nlohmann::json(2)));
    EXPECT_THAT(OpenWindows(), IsEmpty());
  }
}

TEST_F(TeamOperationsTest, JoiningAndLeavingChangeOnlyTheTeamFieldsAndListTheLevelThatThePlayerPlays) {
  // The login published level 55 after it read the record at 30; a social link was written from elsewhere since.
  User read = Member("me", "Me", nullptr, 30);
  // The database ends up ahead of the page: level 55 and a facebookID there, level 30 and no link
  // in the page's copy. A join or leave that saved the page's whole copy would undo both, so the
  // operations must change the team fields alone.
  StorePlayer(read);
  Put("Users/me/level", "55");
  Put("Users/me/facebookID", "\"fbme\"");
  Page().firebaseUser = read;
  const Team team = MakeTeam("t2_Open", "Open", "u9");
  Put("Team/t2_Open", team);

  UIManager::OpenUIWindow("ShopLoadingWindow");
  DBManager::Instance->JoinTeam(team);
  Settle();
  std::optional<User> written = ReadAs<User>("Users/me");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->teamID, "t2_Open");
  EXPECT_EQ(written->level, 55);
  EXPECT_EQ(written->facebookID, "fbme");
  const std::optional<User> member = ReadAs<User>("TeamUsers/t2_Open/me");
  ASSERT_TRUE(member);
  // The row under TeamUsers is written whole by the join, so its level can't come from the page's
  // copy, which still says 30.
  EXPECT_EQ(member->level, 55) << "the team lists the level that the player plays now";
  ASSERT_TRUE(Page().firebaseTeam);

  UIManager::OpenUIWindow<ExitTeamWindow>();
  driver->RunSeconds(0.5);
  Do("tap OnClickLeaveTeam");
  Settle();
  written = ReadAs<User>("Users/me");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->teamID, "");
  EXPECT_EQ(written->level, 55);
  EXPECT_EQ(written->facebookID, "fbme");
}

// The limit is tried on the database's side by calling JoinTeam directly, so the team window's own
// gate plays no part.
TEST_F(TeamOperationsTest, ATeamOfFiftyTurnsAwayTheNextPlayerAndATeamOfFortyNineTakesOneMore) {
  const Team team = MakeTeam("t2_Crowd", "Crowd", "m00");
  Put("Team/t2_Crowd", team);
  for (int i = 0; i < kTeamSize; ++i) {
    // Two digits make the first uid "m00", the leader named above, and the last "m49".
    const std::string uid = fmt::format("m{:02}", i);
    Put("TeamUsers/t2_Crowd/" + uid, Member(uid, uid, &team, 20 + i));
  }
  StorePlayer(Member("me", "Me", nullptr, 55));
  Page().firebaseUser = Member("me", "Me", nullptr, 55);
  const auto members = [this] {
    const std::optional<nlohmann::json> list = Read("TeamUsers/t2_Crowd");
    return list ? static_cast<int>(list->size()) : 0;
  };
  // Both joins must end on fifty rows: the first starts with fifty and adds none, the second
  // starts with forty-nine and adds the player.
  const auto join = [&] {
    UIManager::OpenUIWindow("ShopLoadingWindow");
    DBManager::Instance->JoinTeam(team);
    Settle();
    EXPECT_EQ(members(), kTeamSize);
  };

  join();
  EXPECT_FALSE(Read("TeamUsers/t2_Crowd/me"));
  EXPECT_EQ(ReadAs<User>("Users/me")->teamID, "");
  EXPECT_EQ(Page().firebaseUser->teamID, "");
  EXPECT_FALSE(Page().firebaseTeam);
  EXPECT_TRUE(ShowsText("This team is full"));
  EXPECT_THAT(OpenWindows(), IsEmpty());

  driver->RunSeconds(3);
  Put("TeamUsers/t2_Crowd/m07", "null");
  join();
  EXPECT_TRUE(Read("TeamUsers/t2_Crowd/me"));
  EXPECT_EQ(ReadAs<User>("Users/me")->teamID, "t2_Crowd");
}

// The price goes as the team is asked for, in one save with the note of the team that it pays for: where that save
// can't be made, the player is told, nothing is asked of the database, and the gold stays, in the record and in the
// purse; Try Again, once there is room, makes the team for its price.
TEST_F(TeamOperationsTest, ATeamWhosePriceCantBeSavedIsNotAskedForUntilTryAgain) {
  // Here the login itself loads the stored player, so the page and the database agree before the
  // purchase.
  StorePlayer(Member("me", "Me", nullptr, 55));
  Revisit();
  ASSERT_TRUE(Page().firebaseUser);
  Player().DelUserGold(Player().GetUserGold());
  Player().AddUserGold(CreateTeamView::kPrice);
  Form("Bakers");
  // The top bar's purse, which the window of a refused save covers.
  const std::optional<Control> purseButton = FindControl("ClickAddGold");
  ASSERT_TRUE(purseButton);
  // The text is held from before the failure, so the purse can still be read while the window
  // covers its button.
  const Ref<Text> purseText = purseButton->object->GetInChildren<Text>();
  const auto purse = [&purseText] { return purseText->GetText(); };
  ASSERT_EQ(purse(), std::to_string(CreateTeamView::kPrice));
  // From here on each file write fails as on a full disk. The hook is removed after settling, so
  // that the later Try Again finds room and can save.
  Files::SetWriteHook([](const std::string& path) -> bool {
    throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
  });
  // Named with its view, because the tab that Form taps answers to OnClickCreateTeam as well.
  Do("tap CreateTeamView.OnClickCreateTeam");
  Settle();
  Files::SetWriteHook({});
  TakeErrors();

  EXPECT_TRUE(NotSavedWindow::IsShown());
  EXPECT_FALSE(Read("Team"));
  EXPECT_FALSE(Read("TeamUsers"));
  EXPECT_EQ(ReadAs<User>("Users/me")->teamID, "");
  EXPECT_EQ(Player().GetUserGold(), CreateTeamView::kPrice);
  EXPECT_EQ(purse(), std::to_string(CreateTeamView::kPrice)) << "The purse shows what is kept";
  // kPaidFor names the team that was paid for but not yet made. It is empty after the failed save
  // because gold and note are saved together or not at all, and empty again at the end because the
  // team exists by then.
  EXPECT_EQ(CreateTeamView::kPaidFor.Get(), "");
  EXPECT_FALSE(Page().firebaseTeam);
  EXPECT_THAT(OpenWindows(), Not(Contains("ShopLoadingWindow")));

  Do("tap Try Again");
  Settle();
  ASSERT_TRUE(Page().firebaseTeam);
  EXPECT_EQ(ReadAs<Team>("Team/" + Page().firebaseTeam->teamId)->name, "Bakers");
  EXPECT_EQ(Player().GetUserGold(), 0);
  EXPECT_EQ(purse(), "0");
  EXPECT_EQ(CreateTeamView::kPaidFor.Get(), "");
}

// LedTeam lists nobody but "me" under TeamUsers, so the leader who leaves is also the last member,
// and the team's own node goes as well. The page keeps its user, with the team fields cleared, and
// drops its team.
TEST_F(TeamOperationsTest, LeavingClearsTheRecordEverywhereAndForgetsTheTeam) {
  Team team = LedTeam();
  team.userNum = 1;
  Page().firebaseTeam = team;
  Put("Users" + std::string() + "/me/facebookID", "\"fbme\"");
  UIManager::OpenUIWindow<ExitTeamWindow>();
  driver->RunSeconds(0.5);
  Do("tap OnClickLeaveTeam");
  Settle();
  EXPECT_FALSE(Read("TeamUsers/t1_Leaders/me"));
  EXPECT_FALSE(Read("Team/t1_Leaders")) << "its last member was its leader, who takes the team along";
  const std::optional<User> left = ReadAs<User>("Users/me");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->teamID, "");
  EXPECT_EQ(left->badge, "badge_0");
  EXPECT_THAT(Read("UserHelpCount/" + MonthKey() + "/me"), Optional(nlohmann::json("0")));
  ASSERT_TRUE(Page().firebaseUser);
  EXPECT_EQ(Page().firebaseUser->teamID, "") << "the page's copy left too";
  EXPECT_FALSE(Page().firebaseTeam);
  EXPECT_THAT(OpenWindows(), IsEmpty());
}

TEST_F(TeamOperationsTest, OnlyTheLeaderSavesAnEditWhichNeverAsksMoreThanTheLeadersLevel) {
  Team team = LedTeam();
  // Another member joined since the page read the team.
  Put("Team/t1_Leaders/userNum", "7");
  // The page's copy still has the userNum of 2 and knows nothing of this score, so an edit that
  // saved the whole team would overwrite both values.
  Put("Team/t1_Leaders/score", "900");
  const Ref<TeamEditWindow> window = UIManager::OpenUIWindow<TeamEditWindow>();
  driver->RunSeconds(0.5);
  // The first press gives 50; the next would give 100, above level 54, so the remaining three
  // change nothing. The create form differs: its arrows go past the player's level and the button
  // refuses afterwards.
  for (int press = 0; press < 4; ++press) window->OnClickRightOpenLvel();
  EXPECT_TRUE(ShowsText("50")) << "level 54 can ask for 50 at most";
  // The team starts open and there are two types, so one press of an arrow closes it.
  window->OnClickLeftType();
  Do("tap teamInfoInputField");
  // The text is typed with a space at each end, and the save trims both.
  Do("type  Calm and kind ");
  window->OnClickSave();
  Settle();
  const std::optional<Team> saved = ReadAs<Team>("Team/t1_Leaders");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->teamInfo, "Calm and kind");
  EXPECT_EQ(saved->openLevel, 50);
  EXPECT_FALSE(saved->isOpen);
  EXPECT_EQ(saved->userNum, 7) << "the edit writes only what the form changes";
  EXPECT_EQ(saved->score, 900);
  EXPECT_EQ(Page().firebaseTeam->teamInfo, "Calm and kind");

  // A member who is not the leader saves nothing.
  Page().firebaseTeam->createUserID = "someone else";
  // The leader's name was changed in the page's team alone; the database still names "me". The
  // save must therefore be refused on what the page holds.
  UIManager::OpenUIWindow<TeamEditWindow>();
  driver->RunSeconds(0.5);
  Do("tap teamInfoInputField");
  Do("type Taken over");
  Do("tap OnClickSave");
  Settle();
  EXPECT_EQ(ReadAs<Team>("Team/t1_Leaders")->teamInfo, "Calm and kind");
}

TEST_F(TeamOperationsTest, TheEditFormKeepsOneMarginFromTheDescriptionToTheLastRow) {
  LedTeam();
  const Ref<TeamEditWindow> window = UIManager::OpenUIWindow<TeamEditWindow>();
  driver->RunSeconds(0.5);
  // Finds a label by its exact words, and throws with those words when there is none, so a changed
  // label is reported by name and not as a null object.
  const auto text = [&](std::string_view written) {
    for (const Ref<Text>& each : window->object->GetAllInChildren<Text>()) {
      if (each->GetText() == written) return each->object;
    }
    throw std::runtime_error(fmt::format("No text {}", written));
  };
  // A reference pixel, in the world.
  constexpr float kPixel = 0.01f;
  const Rect paper = Object::Find("Paper")->WorldBounds();
  // Measures the parent of the input field, which is the frame that the rows have to line up with.
  const Rect field = window->object->GetInChildren<InputField>()->object->Parent()->WorldBounds();
  for (const std::string_view row : {"Type", "Required level"}) {
    SCOPED_TRACE(row);
    const Ref<Object> label = text(row);
    // The right arrow is taken to be the last child of the label's row, so adding a child after it
    // would make this measure the wrong object.
    const Rect rightButton = label->Parent()->Children().back()->WorldBounds();
    EXPECT_NEAR(text("Description")->WorldBounds().min.x, label->WorldBounds().min.x, kPixel);
    EXPECT_NEAR(field.min.x, label->WorldBounds().min.x, kPixel);
    EXPECT_NEAR(field.max.x, rightButton.max.x, kPixel);
  }
  // The space to the left of the field must equal the space to its right, within a reference
  // pixel. With the checks above, that centres the rows on the paper too.
  EXPECT_NEAR(field.min.x - paper.min.x, paper.max.x - field.max.x, kPixel);
}

}  // namespace
}  // namespace mirvo
