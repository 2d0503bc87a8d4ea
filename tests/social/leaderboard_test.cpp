/*
 * Fills the database with players, teams and friends' backups, opens the leaderboard as a player
 * would and compares the rows it shows. The page fills its lists only once the team login has
 * ended, so OpenPage ends that login before its tap. Answers come later than requests, so a Settle
 * has to stand between a tap and reading the rows. Rows, Place and Shown reduce the row objects to
 * values that can be compared.
 */
#include "social/leaderboard_manager.h"

#include "driver/screen.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "framework/records/record_manager.h"
#include "social/leaderboard_rows.h"
#include "support/social_hub_test.h"

namespace mirvo {
namespace {

using ::testing::ElementsAre;

class LeaderboardTest : public SocialHubTest {
 protected:
  static LeaderboardManager& Page() { return *LeaderboardManager::Instance; }

  // The uid is the key, so putting the same one again replaces the record. A region has a list of
  // its own beside the world's, such as "Usershk".
  void Put(const User& user, const std::string& list = "Users") {
    Database().SetJson(list + "/" + user.uid, ToJson(user));
    Settle();
  }
  void Put(const Team& team) {
    Database().SetJson("Team/" + team.teamId, ToJson(team));
    Settle();
  }

  /// The rows of a list, top first.
  template <class Row>
  static std::vector<Ref<Row>> Rows(const Ref<Object>& list) {
    std::vector<Ref<Row>> rows;
    for (const Ref<Object>& child : list->Children()) {
      // Inactive children still belong to the list but show the player nothing.
      if (child->IsActive()) rows.push_back(child->Get<Row>());
    }
    return rows;
  }

  /// What a row shows of its place: "medal 1" to "medal 3", or the number.
  static std::string Place(const LeaderboardRow& row) {
    // Adds up whatever is active, so a row that showed both its medal and its number would give
    // "medal 11" and fail the comparison.
    std::string place;
    const Ref<Object> medals[] = {row.index1, row.index2, row.index3};
    for (int medal = 0; medal < 3; ++medal) {
      if (medals[medal]->IsActive()) place += fmt::format("medal {}", medal + 1);
    }
    if (row.index4->object->IsActive()) place += row.index4->GetText();
    return place;
  }

  /// The hub's page of ranks, once the team login has ended.
  void OpenPage(std::optional<User> me, std::optional<Team> team = std::nullopt) {
    EndTeamLogin(std::move(me), std::move(team));
    Do("tap ClickLeaderboard");
    Settle();
  }

  static User Player(std::string uid, std::string name, int level, std::string teamName = "") {
    return {.uid = std::move(uid), .name = std::move(name), .teamName = std::move(teamName), .level = level};
  }
};

TEST_F(LeaderboardTest, ThePageWaitsForTheTeamLoginAndOpensOnTheWorldsPlayersWhenItEnds) {
  OpenHub(54);
  // The team feature is switched off: this visit's login stops before it ends.
  Write("TeamState", false);
  TeamManager::Instance->InitTeamManager();
  Settle();
  Do("tap ClickLeaderboard");
  Settle();
  EXPECT_TRUE(Page().loadingObj->IsActive());
  EXPECT_FALSE(Page().isInitLeaderboard);

  // Written while the page still waits, so its row below shows that the list is filled when the
  // login ends.
  Put(Player("u1", "Ann", 12));
  Write("TeamState", true);
  TeamManager::Instance->InitTeam();
  Settle();
  EXPECT_TRUE(Page().isInitLeaderboard) << "the login ended while the page showed";
  EXPECT_FALSE(Page().loadingObj->IsActive());
  EXPECT_TRUE(Page().playersView->IsActive());
  EXPECT_EQ(Rows<PlayerInfoItem>(Page().playersParent).size(), 1);

  Page().NoInternet();
  EXPECT_TRUE(Page().nointernetObj->IsActive());
  EXPECT_FALSE(Page().leaderboardObj->IsActive());
  // Once the connection is found again in the same visit, the page fills again.
  Page().InitLeaderboard();
  Settle();
  EXPECT_FALSE(Page().nointernetObj->IsActive());
  EXPECT_TRUE(Page().playersView->IsActive());
  EXPECT_EQ(Rows<PlayerInfoItem>(Page().playersParent).size(), 1);
}

TEST_F(LeaderboardTest, PlayersStandHighestFirstWithMedalsForThreeAndTheOwnRowInItsColour) {
  OpenHub(54);
  Put(Player("u1", "Ann", 30, "Bees"));
  Put(Player("u2", "<color=#ff0000>Bob</color>", 50, "Cats"));
  Put(Player("me", "Me", 40));
  Put(Player("u4", "Dee", 20, "Dogs"));
  // The level is text, so this record can't be read as a user: five records make four rows.
  Write("Users/u5", {{"name", "Odd"}, {"level", "high"}});
  OpenPage(Player("me", "Me", 40));
  EXPECT_FALSE(TakeErrors().empty()) << "the record that is none is logged";

  const auto rows = Rows<PlayerInfoItem>(Page().playersParent);
  ASSERT_EQ(rows.size(), 4);
  std::vector<std::string> names, places;
  for (const auto& row : rows) {
    names.push_back(row->nomalNameText->PlainText());
    places.push_back(Place(*row));
  }
  EXPECT_THAT(names, ElementsAre("<color=#ff0000>Bob</color>", "Me", "Ann", "Dee")) << "names are never read as tags";
  // Levels 50, 40, 30 and 20 take places 1 to 4, and the number takes over after the third medal.
  EXPECT_THAT(places, ElementsAre("medal 1", "medal 2", "medal 3", "4"));
  EXPECT_EQ(rows[0]->levelText->GetText(), "50");

  const PlayerInfoItem& other = *rows[0];
  const PlayerInfoItem& own = *rows[1];
  EXPECT_FALSE(other.isMeObj->IsActive());
  EXPECT_EQ(other.nomalTeamText->GetText(), "Cats");
  // The first colour is for other players' rows, the second for the own one.
  EXPECT_EQ(other.levelText1->color, other.colors[0]);
  EXPECT_TRUE(own.isMeObj->IsActive());
  EXPECT_EQ(own.levelText1->color, own.colors[1]);
  EXPECT_EQ(own.levelText->outlineColor, own.colors[1]);
  // Without a team the name stands alone in the middle of the row.
  EXPECT_FALSE(own.meTeamText->object->IsActive());
  EXPECT_EQ(own.meNameText->object->LocalPosition().y, 0);
  EXPECT_EQ(own.meNameText->object->LocalPosition().x, own.meTeamText->object->LocalPosition().x);
}

TEST_F(LeaderboardTest, TheRegionDefaultsToHkAndAWorldAnswerAfterTheSwitchIsDropped) {
  OpenHub(54);
  Put(Player("w1", "World", 30));
  Put(Player("r1", "Local", 20), "Usershk");
  // As a player whose store never told the country.
  RecordManager::SaveRecord("UserData", "city", "");
  OpenPage(std::nullopt);
  LeaderboardPlayers& players = *LeaderboardPlayers::Instance;
  // An empty city falls back to HK, while the list's name has the code in small letters.
  EXPECT_EQ(players.regionText->GetText(), "HK");
  EXPECT_EQ(players.region2Text->GetText(), "HK");
  Do("tap OnClickRegionPlayers");
  Settle();
  // The page opened on the world's players, so their row must be gone by now.
  auto rows = Rows<PlayerInfoItem>(Page().playersParent);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]->nomalNameText->GetText(), "Local");
  EXPECT_FALSE(Page().playersEmpty->IsActive());

  // A region where nobody plays yet says so.
  RecordManager::SaveRecord("UserData", "city", "zz");
  // Nobody was written for zz, so the earlier region's row has to go and the empty sign has to
  // show.
  players.OnClickRegionPlayers();
  Settle();
  EXPECT_TRUE(Rows<PlayerInfoItem>(Page().playersParent).empty());
  EXPECT_TRUE(Page().playersEmpty->IsActive());

  // A region whose list can't be read: the world's answer, asked for just before, must not fill the list either.
  RecordManager::SaveRecord("UserData", "city", "x.y");
  // Without a Settle between the two, the world's answer arrives when the region is already
  // chosen. The region gives no rows itself, so a row could only come from that late answer.
  players.OnClickWordPlayers();
  players.OnClickRegionPlayers();
  Settle();
  EXPECT_TRUE(Rows<PlayerInfoItem>(Page().playersParent).empty());
}

TEST_F(LeaderboardTest, TeamsStandByScoreAndTheOwnTeamIsMarked) {
  OpenHub(54);
  for (int index = 0; index < 5; ++index) {
    // Scores run from 0 for t0 to 400 for t4, so the rows stand in reverse order of writing, and
    // t3 with 300 comes second.
    Put(Team{.teamId = fmt::format("t{}", index), .name = fmt::format("Team {}", index), .score = 100 * index});
  }
  OpenPage(Player("me", "Me", 40), Team{.teamId = "t3", .name = "Team 3"});
  Do("tap OnClickTeamsBtn");
  Settle();
  const auto rows = Rows<TeamsInfoItem>(Page().teamsParent);
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0]->nomaTeamText->GetText(), "Team 4");
  EXPECT_EQ(rows[0]->scoreText->GetText(), "400");
  EXPECT_EQ(Place(*rows[4]), "5");
  EXPECT_FALSE(rows[0]->isMeObj->IsActive());
  EXPECT_TRUE(rows[1]->isMeObj->IsActive());
  EXPECT_EQ(rows[1]->scoreText1->color, rows[1]->colors[1]);
  EXPECT_FALSE(Page().playersView->IsActive());
}

class FriendsTest : public LeaderboardTest {
 protected:
  /// Another player of the stand-in network, with a backup of that many passed levels, or none.
  void Friend(const std::string& id, const std::string& name, std::optional<int> passed) {
    Write("SocialAccounts/" + id, {{"id", id}, {"name", name}});
    // A backup counts passed levels while a row shows the next to play, so 11 here becomes 12 on
    // the page. Without a number no backup is written, which is not the same as a broken one.
    if (passed) Write("Facebook/" + id, nlohmann::json::parse(ToJson(FaceBookUser{.id = id, .level = *passed})));
  }

  /// Each row's name and level, top first.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& row : Rows<FriendInfoItem>(Page().friendsParent)) {
      shown.push_back(row->nameText->PlainText() + " " + row->levelText->GetText());
    }
    return shown;
  }
};

TEST_F(FriendsTest, OnlyTheLogInButtonShowsBeforeALoginAndThenOnlyTheOwnRecordWithoutFriends) {
  OpenHub(9);
  OpenPage(std::nullopt);
  Do("tap OnClickFriendsBtn");
  Settle();
  EXPECT_TRUE(LeaderboardFriends::Instance->facebookLoginObj->IsActive());
  EXPECT_TRUE(Shown().empty());

  Do("tap OnClickFacebookLogin");
  driver->RunSeconds(0.5);
  Do("tap nameField");
  driver->Type("Ann");
  Do("tap OnClickLogIn");
  Settle();
  Settle();
  EXPECT_FALSE(LeaderboardFriends::Instance->facebookLoginObj->IsActive());
  // The hub was opened with 9 passed levels, so the own row shows 10.
  EXPECT_THAT(Shown(), ElementsAre("You 10"));
}

TEST_F(FriendsTest, FriendsStandByLevelAndOneWithoutABackupPlaysLevelOne) {
  OpenHub(9);
  Friend("1001", "<color=red>Bea</color>", 11);
  Friend("1002", "Cid", std::nullopt);
  Friend("1003", "Dan", std::nullopt);
  // Dan's backup has text for its level, so he is left out, while Cid without a backup still gets
  // a row.
  Write("Facebook/1003", {{"id", "1003"}, {"level", "high"}});
  LogIn("Ann");
  OpenPage(std::nullopt);
  Do("tap OnClickFriendsBtn");
  Settle();
  // The friends' answer tells whose backups to read, so those need a second round.
  Settle();
  EXPECT_THAT(Shown(), ElementsAre("<color=red>Bea</color> 12", "You 10", "Cid 1"))
      << "a backup that is none leaves its friend out";
  EXPECT_FALSE(TakeErrors().empty());
  const auto rows = Rows<FriendInfoItem>(Page().friendsParent);
  // The own row takes the first frame, a friend's row the second.
  EXPECT_EQ(rows[1]->img_frame->sprite, rows[1]->frames[0]);
  EXPECT_EQ(rows[0]->img_frame->sprite, rows[0]->frames[1]);

  // An entry without an id, or with one that is no key, is left out, and the others still make the list.
  LeaderboardFriends& friends = *LeaderboardFriends::Instance;
  // Cuts the list back to the player's own entry, so a friend shown below can only come from the
  // answer passed in next.
  friends.allFriends.resize(1);
  friends.FriendsCallback({.body = {{"data", {{{"name", "Nobody"}}, {{"id", "1001"}}, {{"id", "../Users"}}}}}});
  Settle();
  // Only 1001 counts: the first entry has no id, and the slashes in the last one separate the
  // steps of a path.
  EXPECT_EQ(friends.friendCount, 1);
  EXPECT_THAT(Shown(), ElementsAre("<color=red>Bea</color> 12", "You 10"));
}

}  // namespace
}  // namespace mirvo
