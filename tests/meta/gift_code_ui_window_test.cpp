/*
 * Tests redeeming a gift code, from the check of the typed text to the gold landing. The window
 * runs against a local server that gives whatever answer the test has set; an accepted answer
 * names a package, whose rewards stand in a table written by the fixture. Everything but gold is
 * granted with the answer, while gold is stored as owed and paid when the window goes or the coins
 * land. The tests follow that debt through confirming, closing, restarting and a refused save,
 * where a reward could be lost or paid twice.
 */
#include "meta/gift_code_ui_window.h"

#include <fmt/ranges.h>
#include <atomic>
#include <filesystem>

#include "driver/screen.h"
#include "engine/assets/template.h"
#include "engine/core/files.h"
#include "engine/text/text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/not_saved_window.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/main_scene.h"
#include "profile/user_data.h"
#include "support/driver_test.h"
#include "support/loopback_server.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// Sixteen characters, the shortest code that is accepted.
constexpr std::string_view kCode = "Ab3dEf6hIj9lMn2p";

TEST(GiftCodeFormTest, OnlySixteenToEighteenLettersAndDigitsAreSent) {
  // No fault means the code may be sent. Length is counted in characters, not bytes: the accented
  // code has 17 characters but 20 bytes in UTF-8. Characters are judged before length, so the 19
  // characters ending in "/.." are reported as not standard rather than too long.
  const std::pair<std::string_view, std::optional<GameTextKey>> cases[] = {
      {"", GameTextKey::GiftCode_empty},
      {kCode, std::nullopt},
      {"Ab3dEf6hIj9lMn2pQr", std::nullopt},
      {"ÉcoleÉcoleÉcole12", std::nullopt},
      {"Ab3dEf6hIj9lMn2", GameTextKey::GiftCode_invalid},
      {"a", GameTextKey::GiftCode_invalid},
      {"Ab3dEf6hIj9lMn2pQrS", GameTextKey::GiftCode_tooLong},
      {"Ab3dEf6h Ij9lMn2p", GameTextKey::GiftCode_notStandard},
      {"Ab3dEf6h-Ij9lMn2p", GameTextKey::GiftCode_notStandard},
      {"-", GameTextKey::GiftCode_notStandard},
      {"Ab3dEf6hIj9lMn2p/..", GameTextKey::GiftCode_notStandard},
      {"Ab3dEf6hIj9lMn2p%2F", GameTextKey::GiftCode_notStandard},
      {"Ab3dEf6hIj9lMn2😀", GameTextKey::GiftCode_notStandard},
  };
  for (const auto& [code, fault] : cases) EXPECT_EQ(GiftCodeUIWindow::CodeFault(code), fault) << code;
}

class GiftCodeTest : public DriverTest {
 protected:
  // Rewards are written as item_amount and separated by bars. Package 3 has two rows, the first
  // without rewards, and the tests expect those of the second. It holds the awkward cases: gold
  // (8) listed twice, an item without an amount (5) and one the game doesn't know (9).
  static constexpr std::string_view kPackages =
      "A1,CodeID,Package\n"
      "row,package number,rewards\n"
      "A2,2,8_100\n"
      "A3,3,\n"
      "A4,3,1_2|8_500|5|0_120|7_3|8_300|9_4\n"
      "A5,5,7_3\n";

  GiftCodeTest() {
    OverrideSetting("gift_codes.url", server.Url());
    OverrideSetting("gift_codes.seconds", 0.5);
    std::string table(kPackages);
    // Further packages that have a row but no rewards, up to 44; A10 is left out, so the keys have
    // a gap.
    for (int key = 6; key <= 44; ++key) {
      if (key != 10) table += fmt::format("A{},{},\n", key, key);
    }
    WriteResource("Data/GameData/Giftcode.csv", table);
    // The pattern passes over codes that begin with "silent", so they are neither answered nor
    // counted here and stay free for the test of a server that never replies.
    server.OnGet("/Nivara/duihuanVerify/(?!silent).*", [this](const std::string& target) {
      ++requests;
      // The test's thread changes the answer and reads the paths while the server may be serving,
      // so both are touched under the lock.
      const std::lock_guard lock(mutex);
      paths.push_back(target);
      return answer;
    });
    Start("Empty");
    toast = Spawn("UI/Common/Toast")->Child("Plate");
    // The space and the slash have to be escaped in the request's path; unescaped, the slash would
    // split the ID into two segments.
    User().PlayerID = "player 7/x";
  }

  static UserData& User() { return *UserData::Instance; }

  /// Starts again on the hub, as a returning player who has signed in today.
  void StartOnTheHub() {
    RecordManager::SaveRecord(UserData::kTable, MainScene::kConsentDueKey, false);
    User().SetUserLevel(9);
    User().SetTodySignin();
    Start();
    // A failure here leaves this helper only; the calling test goes on.
    ASSERT_TRUE(driver->RunUntil([] { return LevelScene::Instance && LevelScene::Instance->initEnd; }));
    driver->RunSeconds(0.5);
  }

  // The answer stays in force for every later request until it is replaced.
  void Answer(std::string body, int status = 200) {
    const std::lock_guard lock(mutex);
    answer = {.status = status, .body = std::move(body)};
  }

  void Open() {
    UIManager::OpenUIWindow<GiftCodeUIWindow>();
    driver->RunSeconds(1);
  }

  // Returns half a second after the tap, by when the tests expect the answer to have been handled.
  void Enter(std::string_view code) {
    Do("tap InputText");
    driver->Type(code);
    Do("tap OnClickCodeNext");
    driver->RunSeconds(0.5);
  }

  /// The toast now on screen, which is then put away; empty when there is none.
  std::string TakeToast() {
    if (!toast->IsActive()) return "";
    // Hidden once read, so the next call can't mistake an old toast for a new one.
    toast->SetActive(false);
    return toast->GetInChildren<Text>()->GetText();
  }

  static bool ShowsRewards() { return UIManager::GetUI<GiftCodeUIWindow>()->object->Descendant("Rewards")->IsActive(); }

  LoopbackServer server;
  // Guards the answer and the paths; the count of requests is atomic and needs no lock.
  std::mutex mutex;
  HttpReply answer;
  std::vector<std::string> paths;
  std::atomic<int> requests = 0;
  Ref<Object> toast;
};

TEST_F(GiftCodeTest, APackageIsGrantedAtOnceAndAllItsGoldLandsOnConfirming) {
  Answer(R"({"code":0,"msg":"3"})");
  // Lives in hand and in the box are added up, so the check holds wherever the three new ones go.
  const int lives = User().GetUserLife() + static_cast<int>(User().GetUserBoxLife().size());
  Open();
  Enter(kCode);
  EXPECT_EQ(TakeToast(), "");
  {
    const std::lock_guard lock(mutex);
    EXPECT_EQ(paths, std::vector<std::string>{"/Nivara/duihuanVerify/Ab3dEf6hIj9lMn2p/player%207%2Fx"});
  }
  ASSERT_TRUE(ShowsRewards());
  const std::vector<std::string> texts = TextsOnScreen();
  // The two gold rewards are shown apart, as x500 and x300, though they are owed as one sum of
  // 800. The 120 of item 0 appears as two hours.
  for (const char* shown : {"x2", "x500", "x2h", "x3", "x300"}) EXPECT_THAT(texts, Contains(shown));
  // Neither the item without an amount nor the reward that the game does not know.
  EXPECT_THAT(texts, Not(Contains("x4")));

  // All but the gold is granted with the answer. The gold is owed, stored, until it lands.
  EXPECT_EQ(User().GetUserPropByID(1), 2);
  // Item 5 came without an amount and grants nothing.
  EXPECT_EQ(User().GetUserPropByID(5), 0);
  EXPECT_TRUE(User().GetInfiniteLife());
  EXPECT_EQ(User().GetUserLife() + static_cast<int>(User().GetUserBoxLife().size()), lives + 3);
  EXPECT_EQ(User().GetUserGold(), 0);
  EXPECT_EQ(User().GetPaidGoldOwed(), 800);

  Do("tap OnClickSure");
  EXPECT_THAT(OpenWindows(), Not(Contains("GiftCodeUIWindow")));
  // With no hub behind the window the gold lands at once, without coins flying first.
  EXPECT_EQ(User().GetUserGold(), 800);
  EXPECT_EQ(User().GetPaidGoldOwed(), 0);
  EXPECT_EQ(User().GetUserPropByID(1), 2);
}

TEST_F(GiftCodeTest, OnTheHubTheGoldLandsAsCoinsAndOtherRewardsOnlyFly) {
  StartOnTheHub();
  // Package 3 brings 800 gold, package 5 none; both bring three lives, so one check of the lives
  // serves both.
  const std::pair<std::string, int> packages[] = {{"3", 800}, {"5", 0}};
  for (const auto& [package, gold] : packages) {
    SCOPED_TRACE(package);
    Answer(fmt::format(R"({{"code":0,"msg":"{}"}})", package));
    const int before = User().GetUserGold();
    const int lives = User().GetUserLife() + static_cast<int>(User().GetUserBoxLife().size());
    Open();
    Enter(kCode);
    ASSERT_TRUE(ShowsRewards());
    Do("tap OnClickSure");
    EXPECT_THAT(OpenWindows(), Not(Contains("GiftCodeUIWindow")));
    // The coins are still on their way.
    EXPECT_EQ(User().GetUserGold(), before);
    EXPECT_EQ(User().GetPaidGoldOwed(), gold);
    // Runs until the coins have landed, for ten seconds at most; for package 5 nothing is owed and
    // the wait is over at once.
    EXPECT_TRUE(driver->RunUntil([] { return User().GetPaidGoldOwed() == 0; }, 10));
    EXPECT_EQ(User().GetUserGold(), before + gold);
    driver->RunSeconds(2);
    EXPECT_EQ(User().GetUserLife() + static_cast<int>(User().GetUserBoxLife().size()), lives + 3);
    EXPECT_THAT(OpenWindows(), IsEmpty());
  }
}

TEST_F(GiftCodeTest, ClosedWithoutARewardItLeavesTheHubToBeTouchedAtOnce) {
  StartOnTheHub();
  Open();
  Do("tap OnCloseBtn");
  EXPECT_THAT(OpenWindows(), IsEmpty());
  // Tapped without any wait after closing, so a blocker left over from a reward flight would
  // swallow it.
  Do("tap ClickShop");
  EXPECT_EQ(LevelScene::Instance->selectBtnIndex, LevelScene::kShop);
}

TEST_F(GiftCodeTest, TheGoldIsNotLostHoweverTheWindowGoes) {
  Answer(R"({"code":0,"msg":"3"})");
  const std::pair<std::string_view, std::function<void()>> ways[] = {
      // What the back key does.
      {"its own closing", [] { UIManager::GetUI<GiftCodeUIWindow>()->OnClickClose(); }},
      {"close all", [] { UIManager::CloseAllUI(); }},
      {"close button", [this] { Do("tap OnCloseBtn"); }},
      {"restart", [this] { driver->Restart(); }},
  };
  // Each of the four ways adds 800, so gold lost or paid twice shows in the round where it
  // happens.
  int gold = 0;
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    Open();
    Enter(kCode);
    ASSERT_TRUE(ShowsRewards());
    close();
    driver->RunSeconds(1);
    gold += 800;
    // For the restart this shows that the debt was stored: the gold is paid although the window
    // that owed it is gone.
    EXPECT_EQ(User().GetUserGold(), gold);
    EXPECT_EQ(User().GetPaidGoldOwed(), 0);
    // Nothing of it is left for the next opening.
    Open();
    EXPECT_FALSE(ShowsRewards());
    EXPECT_THAT(TextsOnScreen(), Not(Contains("x500")));
    UIManager::CloseAllUI();
    // Outlasts the three seconds for which one request blocks the next, or the following code
    // would not be sent.
    driver->RunSeconds(3);
  }
  EXPECT_EQ(User().GetUserGold(), gold);
}

TEST_F(GiftCodeTest, AnswersThatNameNoPackageGrantNothing) {
  struct Case {
    std::string body;
    int status;
    std::string_view toast;
  };
  // The first three count as a refusal and tell the player so. The others can't be read or name
  // nothing to grant, and pass without a toast: package 1 has no row, 44 has one without rewards,
  // and "3a" must not be taken for 3.
  const Case cases[] = {
      {R"({"code":1,"msg":"3"})", 200, "Invalid redeem code"},
      {R"({"code":"x","msg":"3"})", 200, "Invalid redeem code"},
      {R"({"code":0,"msg":"3"})", 500, "Invalid redeem code"},
      {"<html>busy</html>", 200, ""},
      {R"([0,"3"])", 200, ""},
      {R"({"msg":"3"})", 200, ""},
      {R"({"code":0})", 200, ""},
      {R"({"code":0,"msg":"three"})", 200, ""},
      {R"({"code":0,"msg":"1"})", 200, ""},
      {R"({"code":0,"msg":"44"})", 200, ""},
      {R"({"code":0,"msg":"3a"})", 200, ""},
  };
  Open();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.body);
    Answer(each.body, each.status);
    Enter(kCode);
    EXPECT_EQ(TakeToast(), each.toast);
    EXPECT_FALSE(ShowsRewards());
    EXPECT_EQ(User().GetUserPropByID(1), 0);
    EXPECT_EQ(User().GetPaidGoldOwed(), 0);
    // Waits out the block, so that each case really reaches the server instead of being turned
    // away with the toast that asks to wait.
    driver->RunSeconds(GiftCodeUIWindow::kBusySeconds);
  }
  // A number given as a number, or as text with a code as text, is just as good.
  Answer(R"({"code":"0","msg":2})");
  Enter(kCode);
  EXPECT_TRUE(ShowsRewards());
  // Package 2 holds 100 gold.
  EXPECT_EQ(User().GetPaidGoldOwed(), 100);
}

TEST_F(GiftCodeTest, ARequestBlocksTheNextForThreeSecondsAndASilentServerTimesOut) {
  // Together with the limit of half a second set by the fixture, this makes the request time out.
  server.NeverAnswer("/Nivara/duihuanVerify/silent.*");
  Open();
  // The driver lets the request run out its real seconds before the frames go on.
  Enter("silent0123456789");
  EXPECT_EQ(TakeToast(), "Invalid redeem code");
  // The block counts from the request, whether or not it succeeded, so a second tap is turned
  // away.
  Do("tap OnClickCodeNext");
  EXPECT_EQ(TakeToast(), "Please wait for a while");

  driver->RunSeconds(GiftCodeUIWindow::kBusySeconds);
  Answer(R"({"code":0,"msg":"5"})");
  // Enter in the field redeems as the button does.
  Do("tap InputText");
  driver->Type(kCode);
  Do("key enter");
  driver->RunSeconds(0.5);
  EXPECT_EQ(TakeToast(), "");
  EXPECT_TRUE(ShowsRewards());
  // Just the last code was counted: the silent one goes past the counting handler, and the blocked
  // tap sent nothing.
  EXPECT_EQ(requests, 1);
}

// The server takes a code once: its answer is kept for Try Again, which grants it without asking again.
TEST_F(GiftCodeTest, AGrantWhoseSaveIsRefusedShowsNothingAndTryAgainGrantsTheSameAnswer) {
  Answer(R"({"code":0,"msg":"3"})");
  Open();
  const std::string records = (fs::path(device.dataFolder) / RecordManager::c_directoryName).string();
  // Fails like a full disk, but just for files under the records folder; other writes go through.
  Files::SetWriteHook([records](const std::string& path) -> bool {
    if (!path.starts_with(records)) return true;
    throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
  });
  Enter(kCode);
  // Writing works again before Try Again is tapped, so the second grant can be saved.
  Files::SetWriteHook({});
  ASSERT_TRUE(NotSavedWindow::IsShown());
  EXPECT_FALSE(ShowsRewards()) << "no reward shows that isn't kept";
  EXPECT_EQ(User().GetUserPropByID(1), 0);
  EXPECT_EQ(User().GetPaidGoldOwed(), 0);

  // From now on the server would refuse the code, so a reward after Try Again can only come from
  // the answer that was kept.
  Answer(R"({"code":1,"msg":"used"})");
  Do("tap Try Again");
  EXPECT_FALSE(NotSavedWindow::IsShown());
  EXPECT_TRUE(ShowsRewards());
  EXPECT_THAT(TextsOnScreen(), Contains("x500"));
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(User().GetUserPropByID(1), 2);
  EXPECT_EQ(User().GetPaidGoldOwed(), 800);
  Do("tap OnClickSure");
  EXPECT_EQ(User().GetUserGold(), 800);
  // The refused save is logged as it fails.
  TakeErrors();
}

TEST_F(GiftCodeTest, WithoutAServerNoCodeIsAccepted) {
  OverrideSetting("gift_codes.url", "");
  // The server stands ready to grant package 3, so a request that went out after all would show in
  // the reward and in the count.
  Answer(R"({"code":0,"msg":"3"})");
  Open();
  Enter(kCode);
  EXPECT_EQ(TakeToast(), "Invalid redeem code");
  EXPECT_FALSE(ShowsRewards());
  EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace mirvo
