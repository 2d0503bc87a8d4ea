// Every action of the player that saves, each with the disk full at its tap: the player is told in the window of a
// refused save, nothing shows as done that isn't kept (the records and the windows stay as they were), Try Again is
// there as the way on, and once the disk takes it again Try Again ends with exactly what a run gives whose save was
// never refused.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "driver/screen.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "framework/ui/not_saved_window.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

struct SavingAction {
  std::string_view name;
  /// The level that the player has passed, on the hub.
  int passed = 30;
  /// From there to the moment before the action, with room on the disk.
  std::vector<std::string_view> before;
  /// The action: a tap, most often. The disk is full while it runs.
  std::string_view act;
  /// What follows it, with room on the disk: the game settles what the action began.
  std::vector<std::string_view> after;
};

/// The cloud's records of the team rows: a player without a team, and a team whose other member asks for lives.
constexpr const char* kAnnaWithoutTeam =
    R"(cloud-set Users/anna {"uid":"anna","name":"Anna","teamID":"","teamName":"","facebookID":"","region":"",)"
    R"("badge":"badge_0","level":55,"stageLevel":1,"helps":0})";
constexpr const char* kHelpersTeam =
    R"(cloud-set Team/-h_Helpers {"teamId":"-h_Helpers","name":"Helpers","createUserID":"rosa",)"
    R"("createUserName":"Rosa","teamInfo":"","badge":"badge_1","region":"hk","score":0,"isOpen":true,"userNum":2,)"
    R"("openLevel":0})";
constexpr const char* kHugoInHelpers =
    R"(cloud-set Users/hugo {"uid":"hugo","name":"Hugo","teamID":"-h_Helpers","teamName":"Helpers",)"
    R"("facebookID":"","region":"","badge":"badge_1","level":40,"stageLevel":1,"helps":0})";
constexpr const char* kHugoListed =
    R"(cloud-set TeamUsers/-h_Helpers/hugo {"uid":"hugo","name":"Hugo","teamID":"-h_Helpers","teamName":"Helpers",)"
    R"("facebookID":"","region":"","badge":"badge_1","level":40,"stageLevel":1,"helps":0})";
constexpr const char* kRosaAsks =
    R"(cloud-set Messages/-h_Helpers/m1 {"messageid":"m1","messageType":1,"text":"","authorId":"rosa",)"
    R"("username":"Rosa","helpUser":"","receiveCount":0,"special":"","timestamp":"1"})";

const SavingAction kActions[] = {
    // The start.
    {.name = "the first start's consent",
     .passed = -1,
     .before = {"until control Agree", "wait 2"},
     .act = "tap Agree",
     .after = {"wait 3"}},

    // A level, from its start to its end.
    {.name = "a life spent at Play",
     .before = {"tap PlayGame", "until window PlayWindow"},
     .act = "tap OnClickPlay",
     .after = {"wait 3"}},
    // Level 1999 of the tests has two moves and can't be won.
    {.name = "a level lost as the offer of moves is refused",
     .before = {"level 1999", "play", "wait 1"},
     .act = "tap OnClickClose",
     .after = {"wait 3"}},
    {.name = "a level quit",
     .before = {"level 1999", "until ready", "key back", "wait 0.6"},
     .act = "tap OnClickQuit",
     .after = {"wait 3"}},
    {.name = "moves bought with gold",
     .before = {"set UserData UserGold 1200", "level 1999", "play", "wait 1"},
     .act = "tap OnClickBuyMove",
     .after = {"wait 3"}},
    // A player who has bought the removal of advertisements counts the videos of a day.
    {.name = "moves for a video",
     .before = {"set NoADS isNoADS True", "level 1999", "play", "wait 1", "tap OnClickADBuyMove", "wait 3.1"},
     .act = "tap OnClickCloseAd",
     .after = {"wait 3"}},
    {.name = "a booster bought in a level",
     .before = {"set UserData UserGold 5000", "set UserData UserPropByID_4 0", "level 20", "until ready",
                "tap Booster4", "wait 1"},
     .act = "tap BuyProp1",
     .after = {"wait 1"}},
    {.name = "a booster used on the board",
     .before = {"set UserData UserPropByID_4 2", "level 20", "until ready", "tap Booster4"},
     .act = "cell 1 0",
     .after = {"wait 3"}},
    {.name = "a life spent at the retry window's Play",
     .before = {"level 1999", "until ready", "key back", "wait 0.6", "tap OnClickQuit", "until window RePlayWindow",
                "tap-if OnClickCloseAd", "wait 1"},
     .act = "tap OnClickPlay",
     .after = {"wait 3"}},
    // The bot wins level 21 with one star, and the win window offers the other two for a video.
    {.name = "the win window's stars for a video",
     .before = {"level 21", "play", "until window WinWindow", "wait 4", "tap OnClickAD", "wait 3.1"},
     .act = "tap OnClickCloseAd",
     .after = {"wait 3"}},
    // With today's star videos all watched, it offers a reward: here, gold.
    {.name = "the win window's reward for a video",
     .before = {"set UserData UserWinADStar_20240307 3", "level 20", "play", "until window WinWindow", "wait 4",
                "tap OnClickAD", "wait 3.1"},
     .act = "tap OnClickCloseAd",
     .after = {"wait 3"}},

    // The hub: its chests, events, gifts and settings.
    {.name = "a star chest's draw",
     .before = {"set UserData StarBox 41", "tap ClickStarBox", "until control OnClickOpen", "wait 1"},
     .act = "tap OnClickOpen",
     .after = {"until control Claim"}},
    {.name = "a level chest's second draw, for a video",
     .passed = 50,
     .before = {"set UserData NexMagicBoxLevel 50", "tap ClickMagicBox", "until control OnClickOpen", "wait 1",
                "tap OnClickOpen", "until control Claim", "wait 0.3", "tap Claim", "until control OnClickADOpen",
                "wait 0.5", "tap OnClickADOpen", "until control OnClickCloseAd", "wait 5"},
     .act = "tap OnClickCloseAd",
     .after = {"until control Claim"}},
    {.name = "the limited-time chest's draw",
     .passed = 54,
     .before = {"set Activity XianshibaoxiangYaoshiNum_25 10", "wait 1", "tap ClickXianshi",
                "until window XianshibaoxiangWindow", "wait 0.5", "tap OpenBaoxiang", "until control OnClickOpen",
                "wait 1"},
     .act = "tap OnClickOpen",
     .after = {"until control Claim"}},
    {.name = "the music toggle",
     .before = {"tap ClickSetting", "until window SettingWindow", "wait 0.5"},
     .act = "tap OnClickMusic"},
    {.name = "the sound toggle",
     .before = {"tap ClickSetting", "until window SettingWindow", "wait 0.5"},
     .act = "tap OnClickSFX"},
    {.name = "the daily sign-in",
     .before = {"clock 86400", "open SigninWindow", "wait 1"},
     .act = "tap OnClickSignin",
     .after = {"wait 3"}},
    {.name = "the daily sign-in's video",
     .before = {"clock 86400", "open SigninWindow", "wait 1", "tap OnClickAD", "until control OnClickCloseAd",
                "wait 5"},
     .act = "tap OnClickCloseAd",
     .after = {"wait 3"}},
    {.name = "a free reward's video",
     .passed = 60,
     .before = {"set UserData GameGuid_02 True", "tap ClickADS", "until window ADSWindow", "wait 1", "clock 119",
                "wait 1", "tap OnClickFreeADS", "until control OnClickCloseAd", "wait 5"},
     .act = "tap OnClickCloseAd",
     .after = {"wait 3"}},
    {.name = "a life from the lives box",
     .before = {"set UserData UserLife 3", "set UserData UserBoxLifeStr 1#Victory|2#Team Life", "restart",
                "until control ClickLive", "wait 1", "tap ClickLive", "wait 1"},
     .act = "tap Use",
     .after = {"wait 3"}},
    {.name = "lives bought with gold",
     .before = {"set UserData UserLife 2", "set UserData UserGold 2000", "tap ClickAddLife",
                "until window BuyLivesWindow", "wait 0.5"},
     .act = "tap OnClickBuyLife",
     .after = {"wait 3"}},
    {.name = "a free life's video",
     .before = {"set UserData UserLife 2", "tap ClickAddLife", "until window BuyLivesWindow", "wait 0.5",
                "tap OnClickADBuyMove", "until control OnClickCloseAd", "wait 5"},
     .act = "tap OnClickCloseAd",
     .after = {"wait 3"}},

    // Purchases, and teams.
    {.name = "a team made",
     .passed = 54,
     .before = {"set UserData UserGold 1000", "set Team UserID anna", kAnnaWithoutTeam, "restart", "until ready",
                "tap ClickTeam", "until text The newest teams", "tap OnClickCreateTeam", "tap teamNameInputField",
                "type Sweets"},
     .act = "tap CreateTeamView.OnClickCreateTeam",
     .after = {"until control OnSendHelpMessage", "wait 1"}},
    {.name = "a help given",
     .passed = 39,
     .before = {"set Team UserID hugo", kHelpersTeam, kHugoInHelpers, kHugoListed, kRosaAsks, "restart", "until ready",
                "tap ClickTeam", "until control OnClickHelp"},
     .act = "tap OnClickHelp",
     .after = {"until record UserData PaidGoldOwed 0", "wait 2"}},
};

class RefusedActionTest : public HubDriverTest {
 public:
  ~RefusedActionTest() override {
    Files::SetWriteHook({});
    // The refused saves are logged as they fail.
    TakeErrors();
  }

 protected:
  /// How long the player looks at the window of the refused save before room is made.
  static constexpr double kRefusedSeconds = 2;
  /// What a tap takes.
  static constexpr double kTapSeconds = 0.3;

  /// The game's records, as "TABLE/KEY" and the stored text, but for the player's id, which each install makes anew.
  std::map<std::string, std::string> Records() const {
    std::map<std::string, std::string> records;
    const fs::path folder = fs::path(device.dataFolder) / RecordManager::c_directoryName;
    if (!fs::exists(folder)) return records;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string table = entry.path().stem().string();
      if (entry.path().extension() != fmt::format(".{}", RecordManager::c_expandName)) {
        records[entry.path().filename().string()] = "a file of its own";
        continue;
      }
      const auto cells =
          nlohmann::json::parse(Files::Read(entry.path()).value()).get<std::map<std::string, std::string>>();
      for (const auto& [key, cell] : cells) {
        if (table != UserData::kTable || key != "PlayerID") records[fmt::format("{}/{}", table, key)] = cell;
      }
    }
    return records;
  }

  /// What differs between two sets of records, key by key. A countdown's start is a moment of the device clock, which
  /// the window of the refused save may move on by a second.
  static std::vector<std::string> Differences(const std::map<std::string, std::string>& seen,
                                              const std::map<std::string, std::string>& expected) {
    constexpr std::int64_t kClockSlack = 2;
    const auto moment = [](const std::string& cell) {
      return ParseNumber<std::int64_t>(nlohmann::json::parse(cell).value("m_content", ""));
    };
    std::set<std::string> keys;
    for (const auto& [key, cell] : seen) keys.insert(key);
    for (const auto& [key, cell] : expected) keys.insert(key);
    std::vector<std::string> differences;
    for (const std::string& key : keys) {
      const auto one = seen.find(key), other = expected.find(key);
      const std::string shown = one == seen.end() ? "none" : one->second;
      const std::string wanted = other == expected.end() ? "none" : other->second;
      if (shown == wanted) continue;
      if (key.starts_with("CountDownTimer/StartTime_") && one != seen.end() && other != expected.end()) {
        const auto first = moment(shown), second = moment(wanted);
        if (first && second && std::abs(*first - *second) <= kClockSlack) continue;
      }
      differences.push_back(fmt::format("{}: {} in place of {}", key, shown, wanted));
    }
    return differences;
  }

  /// A fresh data folder, brought to the moment before the action.
  void Reach(const SavingAction& action) {
    driver.reset();
    fs::remove_all(device.dataFolder);
    fs::create_directory(device.dataFolder);
    if (action.passed < 0) {
      Start();
    } else {
      Open(action.passed);
    }
    for (const std::string_view line : action.before) Do(line);
  }

  void RunAfter(const SavingAction& action) {
    for (const std::string_view line : action.after) Do(line);
  }

  /// The records of a run whose save was never refused, at the time that the refused run has them.
  std::map<std::string, std::string> Unrefused(const SavingAction& action) {
    Reach(action);
    driver->RunSeconds(kTapSeconds + kRefusedSeconds);
    Do(action.act);
    RunAfter(action);
    return Records();
  }

  static void FillTheDisk() {
    Files::SetWriteHook([](const std::string& path) -> bool {
      throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
    });
  }
};

TEST_F(RefusedActionTest, EachActionWhoseSaveIsRefusedSaysSoChangesNothingAndEndsWholeWithTryAgain) {
  for (const SavingAction& action : kActions) {
    SCOPED_TRACE(action.name);
    const std::map<std::string, std::string> expected = Unrefused(action);

    Reach(action);
    const std::map<std::string, std::string> before = Records();
    const std::vector<std::string> windows = OpenWindows();
    FillTheDisk();
    Execute(*driver, action.act);
    // Only the action's own saves are refused: what the game saves meanwhile by itself is no part of it.
    Files::SetWriteHook({});
    EXPECT_EQ(Records(), before) << "Nothing is kept";
    driver->RunSeconds(kRefusedSeconds);
    ASSERT_TRUE(NotSavedWindow::IsShown()) << "The player is told";
    EXPECT_TRUE(FindControl("OnClickTryAgain")) << "with a way on";
    std::vector<std::string> under = OpenWindows();
    under.pop_back();
    EXPECT_EQ(under, windows) << "Nothing shows as done";

    Do("tap Try Again");
    RunAfter(action);
    EXPECT_FALSE(NotSavedWindow::IsShown());
    EXPECT_THAT(Differences(Records(), expected), IsEmpty()) << "Try Again ends as a run whose save was never refused";
  }
}

}  // namespace
}  // namespace mirvo
