/*
 * Tests a team's chat at three levels: the plain functions that add a helper and count who is
 * online, eight database clients racing on one file, and the whole game with the chat open. The
 * game tests write messages into the database, open the panel as a user, press rows or buttons,
 * and compare lives, gold, rows and stored nodes. Database work and frames advance separately, so
 * a test settles before it reads, or kills the game between the two to lose an answer.
 */
#include <gmock/gmock.h>

#include <thread>

#include "driver/scratch_folder.h"
#include "driver/screen.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "services/cloud_sqlite.h"
#include "social/chat_view.h"
#include "social/my_team_manager.h"
#include "support/loopback_server.h"
#include "team_panel_fixture.h"

namespace mirvo {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(HelpTransaction, AddsThePlayerOnceAndNeverASixth) {
  // Has no helpUser on purpose: it serves as a case of its own, and `with` adds the field to a
  // copy.
  const json base = {{"messageid", "m1"}, {"messageType", 1}, {"receiveCount", 0}};
  const auto with = [&](json helpUser) {
    json message = base;
    message["helpUser"] = std::move(helpUser);
    return message;
  };
  struct Case {
    std::optional<json> node;
    std::optional<std::string> stored;  // Nothing: the attempt ends without a change.
  };
  // Four ids leave room for a fifth, and five leave none. The player's id is found at whichever
  // place it stands. A helpUser that is missing or not text is refused, not taken as an empty
  // list.
  const Case cases[] = {
      {with(""), "me"},
      {with("a#b#c#d"), "a#b#c#d#me"},
      {with("a#b#c#d#e"), std::nullopt},
      {with("a#me#c"), std::nullopt},
      {with("me"), std::nullopt},
      {with("a#b"), "a#b#me"},
      {base, std::nullopt},
      {with(3), std::nullopt},
      {json("not a message"), std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& each : cases) {
    const std::optional<json> after = AddHelper(each.node, "me");
    ASSERT_EQ(after.has_value(), each.stored.has_value()) << (each.node ? each.node->dump() : "missing");
    if (!after) continue;
    EXPECT_EQ(after->at("helpUser"), *each.stored);
    EXPECT_EQ(after->at("messageid"), "m1") << "the rest of the message stays";
  }
  EXPECT_EQ(AddHelper(with(""), ""), std::nullopt) << "a player without an id helps nobody";
  EXPECT_EQ(HelpCount(""), 0);
  EXPECT_EQ(HelpCount("a#b#c"), 3);
  // Six ids still count as five, the most that a request can hold.
  EXPECT_EQ(HelpCount("a#b#c#d#e#f"), 5);
}

TEST(HelpTransaction, EightClientsRacingStoreFiveHelpersAndCommitOnlyTheirs) {
  const ScratchFolder folder;
  const std::string file = folder.Path() + "/cloud.sqlite3";
  std::vector<std::unique_ptr<CloudDatabase>> clients;
  clients.reserve(8);
  // Each client opens the same file for itself, so the race is settled in the database and not
  // inside one client.
  for (int client = 0; client < 8; ++client) clients.push_back(MakeSqlite(file));
  const std::string path = "Messages/t1/m1";
  {
    // The request must be stored before the race starts, because AddHelper refuses a node that is
    // missing.
    std::promise<void> written;
    clients[0]->SetJson(path, ToJson(Message{.messageid = "m1", .messageType = kHelpRequest, .authorId = "author"}),
                        [&](CloudOutcome) { written.set_value(); });
    written.get_future().wait();
  }
  // Sized once and never grown, since the callbacks reach their promise by index through a
  // reference. The loop below waits for all eight before the vector goes.
  std::vector<std::promise<bool>> committed(8);
  for (int client = 0; client < 8; ++client) {
    const std::string uid = "helper" + std::to_string(client);
    // The id is captured by value, so the function does not depend on this turn of the loop when
    // it runs.
    clients[client]->Transaction(
        path, [uid](const std::optional<json>& current) { return AddHelper(current, uid); },
        [&committed, client](CloudOutcome outcome, bool stored, const CloudSnapshot&) {
          // Both are needed: a transaction that completes may still have stored nothing, as when
          // the list was full.
          committed[client].set_value(outcome == CloudOutcome::Completed && stored);
        });
  }
  int stored = 0;
  for (std::promise<bool>& each : committed) stored += each.get_future().get() ? 1 : 0;
  // Eight clients compete for five places, so three have to learn that their help was not stored.
  EXPECT_EQ(stored, 5);

  std::promise<CloudSnapshot> read;
  clients[0]->Get(path, [&](CloudOutcome, CloudSnapshot node) { read.set_value(std::move(node)); });
  const std::optional<Message> message = ReadRecord<Message>(read.get_future().get());
  ASSERT_TRUE(message);
  EXPECT_EQ(HelpCount(message->helpUser), 5);
  // The pieces are views into the message's own text, which has to outlive them.
  std::vector<std::string_view> ids = Split(message->helpUser, '#');
  // std::unique finds equal neighbours only, so the ids are sorted first.
  std::ranges::sort(ids);
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << message->helpUser;
}

TEST(OnlineCount, CountsTheFiveMinutesBeforeTheOwnMarkAtMostTheTeamSize) {
  const std::int64_t now = 1'800'000'000'000;
  const auto at = [](std::string uid, std::int64_t time) { return UserOnline{std::move(uid), std::to_string(time)}; };
  // Counted back from the player's own mark, 600 seconds is too old, while 299 seconds falls
  // within the 300 allowed. With the ten milliseconds of "c" and the own mark itself that makes 3.
  const std::vector<UserOnline> markers = {at("a", now - 600'000), at("b", now - 299'000), at("c", now - 10),
                                           at("me", now)};
  EXPECT_EQ(CountOnline(markers, "me", 10), 3) << "b, c and the player";
  EXPECT_EQ(CountOnline(markers, "me", 2), 2) << "never more than the team has";
  // With no own mark there is no time to count back from, so even the one ten minutes old is
  // taken: 4.
  EXPECT_EQ(CountOnline(markers, "stranger", 10), 4) << "without an own mark every mark counts";
  std::vector<UserOnline> broken = markers;
  broken.push_back({"d", "soon"});
  broken.push_back({"e", ""});
  EXPECT_EQ(CountOnline(broken, "me", 10), 3) << "a time that is no number does not count";
  // The own mark has no readable time, so it neither counts nor sets a limit. The mark "b" counts
  // in spite of its tiny time, which gives 1.
  EXPECT_EQ(CountOnline({{"me", "later"}, at("b", 5)}, "me", 10), 1) << "a broken own mark counts as none";
}

class TeamChatTest : public TeamPanelFixture {
 protected:
  void SetUp() override {
    OpenHub();
    Write("Team/" + std::string(kTeam), ToJson(SweetsTeam("lead")));
    // The team lists its leader and the player, as a team does, so that its member tab leaves it as it is.
    for (const User& member : {Member("lead", "Lea", 60), me}) {
      Write("TeamUsers/" + std::string(kTeam) + "/" + member.uid, ToJson(member));
    }
  }

  void OpenAs(const User& user) { OpenPanel(user, SweetsTeam("lead")); }

  // Adds the lives in the box to those in use, so a paid life is seen wherever it was put.
  static int Lives() { return Player().GetUserLife() + static_cast<int>(Player().GetUserBoxLife().size()); }
  // The ids in the order of the rows, each followed by a space. Children without a MessageItem are
  // passed over, which is why notices of joining do not appear in the result.
  static std::string Rows() {
    std::string rows;
    for (const Ref<Object>& row : MyTeamManager::Instance->chatParent->Children()) {
      if (const Ref<MessageItem> item = row->Get<MessageItem>()) rows += item->GetMessage().messageid + " ";
    }
    return rows;
  }

  const User me = Member("me", "Ann", 55);
};

TEST_F(TeamChatTest, TheAuthorGetsALifeForEachHelpOnceAlsoAcrossAKill) {
  Player().SetUserLife(1);
  // Three helpers with one already paid leave two to pay, so the single life becomes 1 + 2 = 3.
  Post(Request("m1", "me", "Ann", "a#b#c", /*receiveCount=*/1));
  OpenAs(me);
  EXPECT_EQ(Lives(), 3) << "two helps were not paid yet";
  EXPECT_EQ(ReadMessage("m1")->receiveCount, 3);

  Post(Request("m1", "me", "Ann", "a#b#c#d", /*receiveCount=*/3));
  Settle();
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(ReadMessage("m1")->receiveCount, 4);

  // Killed after the lives were saved and before the count reached the database: the count is raised, and nothing is
  // paid twice.
  Write("Messages/" + std::string(kTeam) + "/m1/receiveCount", json(1));
  Settle();
  driver->Kill();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  DBManager::Instance->InitFirebase();
  Settle();
  OpenAs(me);
  // Had the database's count of 1 been believed, the four helps would have paid 4 - 1 = 3 lives a
  // second time.
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(ReadMessage("m1")->receiveCount, 4);

  // The fifth help pays the last life and ends the request; lives over five go to the box.
  Player().SetUserLife(5);
  Post(Request("m1", "me", "Ann", "a#b#c#d#e", /*receiveCount=*/4));
  Settle();
  EXPECT_EQ(Player().GetUserLife(), 5);
  EXPECT_THAT(Player().GetUserBoxLife(), ::testing::SizeIs(1));
  EXPECT_FALSE(Read("Messages/" + std::string(kTeam) + "/m1").Exists());
  EXPECT_EQ(Rows(), "");
}

TEST_F(TeamChatTest, OnlyACommittedHelpPaysGoldAndCountsForTheMonth) {
  Post(Request("full", "bob", "Bob", "a#b#c#d"));
  // The player's id is already in this list, and the row is shown all the same, so the press
  // itself has to refuse.
  Post(Request("mine", "cat", "Cat", "x#me"));
  OpenAs(me);
  EXPECT_EQ(Rows(), "full mine ");
  const int gold = Player().GetUserGold();

  // Presses the row with this id, then runs both frames and database work, as a help needs each of
  // them in turn. An id without a row presses nothing.
  const auto help = [&](const std::string& id) {
    for (const Ref<MessageItem>& item : MyTeamManager::Instance->chatParent->GetAllInChildren<MessageItem>()) {
      if (item->GetMessage().messageid == id) item->OnClickHelp();
    }
    driver->RunSeconds(1);
    Settle();
    driver->RunSeconds(3);
  };
  help("mine");  // The player helped this one before: no help is sent.
  EXPECT_EQ(Player().GetUserGold(), gold);
  EXPECT_FALSE(Read("UserHelpCount/" + MonthKey() + "/me").Exists());
  EXPECT_EQ(ReadMessage("mine")->helpUser, "x#me");

  help("full");
  EXPECT_EQ(Player().GetUserGold(), gold + 1);
  EXPECT_EQ(ReadMessage("full")->helpUser, "a#b#c#d#me");
  EXPECT_EQ(Read("UserHelpCount/" + MonthKey() + "/me").value, json(1));
  EXPECT_EQ(Read("TeamHelpCount/" + MonthKey() + "/" + kTeam).value, json(1));
  EXPECT_EQ(Rows(), "mine ") << "at five helps others' rows go, while the database keeps the request for its author";

  // The counters are raised as they stand, a number or its digits, in the month of the help.
  Write("UserHelpCount/" + MonthKey() + "/me", json("7"));
  Post(Request("next", "dan", "Dan"));
  Settle();
  help("next");
  // The text "7" becomes the number 8, while the team's own count goes from 1 to 2.
  EXPECT_EQ(Read("UserHelpCount/" + MonthKey() + "/me").value, json(8));
  EXPECT_EQ(Read("TeamHelpCount/" + MonthKey() + "/" + kTeam).value, json(2));
}

TEST_F(TeamChatTest, AHelpWhoseAnswerAKillLostIsPaidAtTheNextStartOnlyWhereItStood) {
  Post(Request("open", "bob", "Bob", "a"));
  Post(Request("late", "cat", "Cat", "a#b#c#d"));
  OpenAs(me);
  const int gold = Player().GetUserGold();
  // Another member takes the last place of the second request before the player's help arrives: it is refused.
  Write("Messages/" + std::string(kTeam) + "/late/helpUser", json("a#b#c#d#e"));
  for (const Ref<MessageItem>& item : MyTeamManager::Instance->chatParent->GetAllInChildren<MessageItem>()) {
    item->OnClickHelp();
  }
  // The database has answered both, and the game is killed before it has heard either answer.
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
  // A start includes the database login, since a help whose answer was lost is looked up again
  // after it.
  const auto start = [&] {
    driver->Kill();
    ASSERT_TRUE(driver->RunUntil(IsHubReady));
    DBManager::Instance->InitFirebase();
    Settle();
  };
  start();
  // The first list gained the player and the second did not, so the month's counts below are 1 and
  // not 2.
  EXPECT_EQ(ReadMessage("open")->helpUser, "a#me");
  EXPECT_EQ(ReadMessage("late")->helpUser, "a#b#c#d#e");
  EXPECT_EQ(Read("UserHelpCount/" + MonthKey() + "/me").value, json(1));
  EXPECT_EQ(Read("TeamHelpCount/" + MonthKey() + "/" + kTeam).value, json(1));
  EXPECT_EQ(Player().GetUserGold(), gold + 1) << "the help that stood is paid, and the refused one is not";
  // The debt is cleared together with its payment; the second start would otherwise pay it again.
  EXPECT_EQ(Player().GetPaidGoldOwed(), 0);

  start();
  EXPECT_EQ(Player().GetUserGold(), gold + 1) << "and paid once";
  // Neither request can take another press: one already holds the player and the other has five
  // helpers.
  OpenAs(me);
  Do("expect no-control OnClickHelp");
}

TEST_F(TeamChatTest, AskingReplacesOnlyTheAuthorsOwnRequestsAndThenWaitsFourHours) {
  Post(Request("old", "me", "Ann", "a"));
  // Has the player's name but another author, so a replacement that went by name would wrongly
  // remove it.
  Post(Request("namesake", "other", "Ann"));
  // By the player but not a request, so asking again must leave it in place.
  Post(Message{.messageid = "hello", .messageType = kJoined, .authorId = "me", .username = "Ann"});
  OpenAs(me);
  EXPECT_EQ(Rows(), "namesake old ");

  ChatView::Instance->OnSendHelpMessage();
  ASSERT_TRUE(driver->RunUntil(ChatView::IsAskWaiting));
  // The countdown's text is read after one more frame, while the full four hours still show.
  driver->RunFrame();
  Do("expect text 04:00:00");
  Settle();
  const CloudSnapshot messages = Read("Messages/" + std::string(kTeam));
  std::vector<std::string> left;
  // The new request's id is not known here, so the two messages that must stay are left out and
  // the rest is judged by its author.
  for (const CloudSnapshot& child : messages.children) {
    if (child.key != "namesake" && child.key != "hello") left.push_back(ReadRecord<Message>(child)->authorId);
  }
  EXPECT_THAT(left, ElementsAre("me")) << "the new request alone, of the player's";
  EXPECT_FALSE(Read("Messages/" + std::string(kTeam) + "/old").Exists());
  EXPECT_TRUE(Read("Messages/" + std::string(kTeam) + "/namesake").Exists());
  EXPECT_TRUE(driver->RunUntil([] { return Rows().find("old") == std::string::npos; }));

  Do("expect no-control OnSendHelpMessage");
  ChatView::Instance->OnSendHelpMessage();  // A late tap is refused too.
  driver->RunSeconds(1);
  Settle();
  // The refused tap must have written nothing, so the number of messages is the same as before it.
  EXPECT_EQ(Read("Messages/" + std::string(kTeam)).children.size(), messages.children.size());

  // Four hours are 4 * 3600 = 14400 seconds.
  Do("clock 14400");
  driver->RunSeconds(0.5);
  Do("expect control OnSendHelpMessage");
  Do("expect no-text Ask again in");
}

TEST_F(TeamChatTest, ARequestThatComesInGrowsSlowlyAtFirst) {
  OpenAs(me);
  Post(Request("new", "other", "Bo"));
  // Waits for the database without running a frame; otherwise the row could begin to grow before
  // the sampling starts.
  ASSERT_TRUE(BackgroundWork::WaitUntilIdle(/*realSeconds=*/30));
  // The body's scale, frame by frame from the frame in which it appears.
  std::vector<float> scales;
  for (int frame = 0; frame < 60 && (scales.empty() || scales.back() < 1); ++frame) {
    driver->RunFrame();
    for (const Ref<MessageItem>& row : MyTeamManager::Instance->chatParent->GetAllInChildren<MessageItem>()) {
      for (const Ref<Object>& part : row->object->Children()) {
        // Parts at full size are passed over, so the samples hold just the growing body.
        if (part->IsActive() && part->scale.x < 1) scales.push_back(part->scale.x);
      }
    }
  }
  // The quarter of a second, from whichever frame the tween took its first step in.
  const int frames = static_cast<int>(std::lround(0.25 / kFrame));
  // Up to three samples may be missing, which matches the largest shift tried below.
  ASSERT_GE(scales.size(), static_cast<std::size_t>(frames - 3));
  // Compares the samples with the curve, shifted by the step at which sampling began. Halfway
  // through, the quartic ease stands at 0.5 to the fourth power, or 0.0625, where an even growth
  // would stand at 0.5, far outside the tolerance.
  const auto fits = [&](int firstStep) {
    for (std::size_t index = 0; index < scales.size(); ++index) {
      const float t = static_cast<float>(static_cast<int>(index) + firstStep) / static_cast<float>(frames);
      if (std::abs(scales[index] - Eased(Ease::InQuart, t)) > 0.005f) return false;
    }
    return true;
  };
  EXPECT_TRUE(fits(0) || fits(1) || fits(2) || fits(3)) << ::testing::PrintToString(scales);
}

TEST_F(TeamChatTest, AnEmptyChatSaysSoUntilAnyRowComes) {
  OpenAs(me);
  driver->RunFrame();
  EXPECT_TRUE(ShowsText("No messages yet"));
  // A notice of a new member is a row too.
  Post(Message{.messageid = "hello", .messageType = kJoined, .authorId = "bob", .username = "Bob"});
  Settle();
  driver->RunFrame();
  EXPECT_TRUE(ShowsText("Bob"));
  EXPECT_FALSE(ShowsText("No messages yet"));
}

TEST_F(TeamChatTest, TurningToAnotherTabAsTheRequestGoesLeavesNoBusyWindowBehind) {
  OpenAs(me);
  ChatView::Instance->OnSendHelpMessage();
  // No frame has run since the press, so the busy window has to open within the call itself.
  ASSERT_TRUE(UIManager::GetUI("ShopLoadingWindow"));
  // Before the busy window has closed, the chat and all it runs are put away.
  MyTeamManager::Instance->OnClickMyTeamBtn();
  // Runs a second past the window's own time limit, by which it must be gone even though the chat
  // that opened it was put away.
  driver->RunSeconds(ShopLoadingWindow::kTimeOutSeconds + 1);
  EXPECT_THAT(OpenWindows(), ::testing::Not(::testing::Contains("ShopLoadingWindow")));
}

TEST_F(TeamChatTest, AHelpOrAnAskGoesOnWhenTheViewIsLeftWhileItsProbeWaitsOrSaysThatItFailed) {
  // Stands in for the probed address: one path answers with a page, the other with status 503.
  LoopbackServer server;
  server.OnGet("/up", HttpReply{.body = "<html></html>"});
  server.OnGet("/down", HttpReply{.status = 503});
  Post(Request("r1", "dan", "Dan"));
  Post(Request("r2", "eve", "Eve"));
  OpenAs(me);
  const int gold = Player().GetUserGold();
  const auto help = [](const std::string& id) {
    for (const Ref<MessageItem>& item : MyTeamManager::Instance->chatParent->GetAllInChildren<MessageItem>()) {
      if (item->GetMessage().messageid == id) item->OnClickHelp();
    }
  };
  // Settles twice, because the frames between may start further database work once a probe has
  // answered.
  const auto answered = [&] {
    Settle();
    driver->RunSeconds(1);
    Settle();
  };

  // Each is left before its probe has answered, which no frame has run for yet.
  OverrideSetting("team.help_probe_url", server.Url("/up"));
  help("r1");
  MyTeamManager::Instance->OnClickMyTeamBtn();
  answered();
  EXPECT_EQ(ReadMessage("r1")->helpUser, "me");
  EXPECT_EQ(Player().GetUserGold(), gold + 1);

  // Asking reads a probe address of its own, apart from the one for helping.
  OverrideSetting("team.probe_url", server.Url("/up"));
  MyTeamManager::Instance->OnClickChatBtn();
  ChatView::Instance->OnSendHelpMessage();
  // Leaves the whole team page this time, where the help above was left by changing tabs within
  // it.
  LevelScene::Instance->ChangePage(LevelScene::kHome);
  answered();
  const CloudSnapshot messages = Read("Messages/" + std::string(kTeam));
  EXPECT_EQ(
      std::ranges::count_if(messages.children,
                            [](const CloudSnapshot& child) { return ReadRecord<Message>(child)->authorId == "me"; }),
      1);
  EXPECT_TRUE(ChatView::IsAskWaiting());

  // A probe that fails after the panel was closed leaves the team page saying so, until the page looks again and finds
  // its own probe and the database there.
  Do("tap ClickTeam");
  MyTeamManager::Instance->OnClickChatBtn();
  Settle();
  OverrideSetting("team.help_probe_url", server.Url("/down"));
  help("r2");
  LevelScene::Instance->ChangePage(LevelScene::kHome);
  ASSERT_TRUE(driver->RunUntil([] { return TeamManager::Instance->object->Child("NoConnection")->IsActive(); }));
  // A failed probe stops the help before it is written, so the request still has no helper.
  EXPECT_EQ(ReadMessage("r2")->helpUser, "");
  EXPECT_THAT(OpenWindows(), IsEmpty());
  Do("tap ClickTeam");
  Do("expect text No connection. Check your network and come back.");
  Do("until no-text No connection. Check your network and come back.");
}

TEST_F(TeamChatTest, NoticesShowNamesAsWrittenAndAKickOfThePlayerClosesThePanel) {
  Post(Message{.messageid = "m1", .messageType = kJoined, .authorId = "x", .username = "<color=#ff0000>Red</color>"});
  Post(Message{.messageid = "m2", .messageType = kLeft, .authorId = "y", .username = "Bo"});
  Write("Messages/" + std::string(kTeam) + "/m3", json{{"messageType", "not a number"}});
  OpenAs(me);
  Do("expect text <color=#ff0000>Red</color> joined the team.");
  Do("expect text Bo left the team.");
  EXPECT_THAT(TakeErrors(), ::testing::Each(::testing::HasSubstr("m3")));
  // The message that could not be read has not closed the panel: the team is still held.
  EXPECT_TRUE(TeamManager::Instance->firebaseTeam);
  // The notices are the table's sentences, whose own colours are read, and a name in them stays as it was written.
  ChangeGameText(GameTextKey::Team_joined, "Welcome, {0}!");
  ChangeGameText(GameTextKey::Team_left, "<color=#00ff00>{0}</color> has gone.");
  Post(Message{.messageid = "m6", .messageType = kJoined, .authorId = "w", .username = "<color=red>Cy</color> {0}"});
  Post(Message{.messageid = "m7", .messageType = kLeft, .authorId = "v", .username = "{0}{1} Dee\\n"});
  // The sentence is filled once: a "{0}" inside a name stays as text, as do the name's colour tags
  // and its backslash. The tags of the sentence itself are taken as formatting and do not show.
  Settle();
  EXPECT_TRUE(ShowsText("Welcome, <color=red>Cy</color> {0}!"));
  EXPECT_TRUE(ShowsText("{0}{1} Dee\\n has gone."));

  // The author of this notice is the player's own id, which is what makes the kick concern this
  // panel.
  Post(Message{.messageid = "m4", .messageType = kKicked, .authorId = "me", .username = "Ann"});
  Settle();
  Do("expect text The newest teams");  // the no-team panel
  EXPECT_FALSE(TeamManager::Instance->firebaseTeam);
  // The page's own copy of the player is cleared too, with the badge set back, and not just the
  // team.
  EXPECT_EQ(TeamManager::Instance->firebaseUser->teamID, "");
  EXPECT_EQ(TeamManager::Instance->firebaseUser->badge, "badge_0");
  // The listeners are gone: later messages reach no row.
  Post(Message{.messageid = "m5", .messageType = kJoined, .authorId = "z", .username = "Zed"});
  Settle();
  Do("expect no-text Zed joined the team.");
}

}  // namespace
}  // namespace mirvo
