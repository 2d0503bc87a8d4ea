// A data folder that refuses writes, because the device is full or the folder read-only: the player is told, the
// files already there stay as they were, and the game goes on and saves again once the disk lets it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>
#include "bot/bot.h"
#include "driver/board_play.h"
#include "driver/screen.h"

#include "config/shop_tables.h"
#include "engine/core/files.h"
#include "framework/app/application_manager.h"
#include "framework/app/game_entry.h"
#include "framework/audio/audio_play_manager.h"
#include "framework/ui/ui_manager.h"
#include "level/windows/win_window.h"
#include "platform/android_manager.h"
#include "platform/shop_type.h"
#include "services/store_ledger.h"
#include "support/hub_driver_test.h"

namespace mirvo {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;

class RefusedSaveTest : public HubDriverTest {
 public:
  ~RefusedSaveTest() override {
    Files::SetWriteHook({});
    Files::SetReadHook({});
    // The refused saves are logged as they fail.
    TakeErrors();
  }

 protected:
  /// The level after it is one that the bot wins whatever the seed.
  static constexpr int kPassed = 2;

  /// Every file of the data folder with its bytes, but for the stand-in of the shared cloud database.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(device.dataFolder)) {
      const std::string path = entry.path().string();
      if (entry.is_regular_file() && path.find("cloud.sqlite3") == std::string::npos)
        files[path] = Files::Read(path).value();
    }
    return files;
  }

  /// Plays the running level to its end, and answers every text the screen showed meanwhile.
  std::set<std::string> PlayAndWatch() {
    std::set<std::string> seen;
    Bot bot(1);
    const PlayResult result = PlayLevel(*driver, bot);
    EXPECT_EQ(result.outcome, PlayOutcome::won);
    for (int frame = 0; frame < 120; ++frame) {
      for (std::string& text : TextsOnScreen()) seen.insert(std::move(text));
      driver->RunFrame();
    }
    return seen;
  }

  /// From now on the disk refuses every change, for want of room, or only the changes to the game's records: the
  /// local store keeps its purchases apart, as a phone's store does.
  void FillTheDisk(bool recordsOnly = false) const {
    const std::string records = device.dataFolder + "/Record/";
    Files::SetWriteHook([recordsOnly, records](const std::string& path) -> bool {
      if (recordsOnly && !path.starts_with(records)) return true;
      throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
    });
  }

  /// Whether the message of a refused save is open and says why and what the player can do.
  static bool Says(GameTextKey why) { return Says(why, RecordManager::RemedyFor(why)); }
  static bool Says(GameTextKey why, GameTextKey then) {
    const std::vector<std::string> windows = OpenWindows();
    const std::vector<std::string> texts = TextsOnScreen();
    return !windows.empty() && windows.back() == "NotSavedWindow" &&
           std::ranges::count(texts, GameText(why)) + std::ranges::count(texts, GameText(then)) == 2;
  }

  void PlayNextLevel() {
    Do("tap PlayGame");
    Do("until window PlayWindow");
    Do("tap OnClickPlay");
  }
};

// Each reason and each hint is a whole sentence, in the window as in a toast.
TEST_F(RefusedSaveTest, EveryTextOfARefusedSaveEndsWithAFullStop) {
  Start();
  const GameTextKey told[] = {
      RecordManager::kDeviceFull,    RecordManager::kFolderLocked,  RecordManager::kNotSaved,
      RecordManager::kProgressWaits, RecordManager::kUnreadable,    RecordManager::kNotKept,
      RecordManager::kPlayOn,        RecordManager::kFreeSomeSpace, RecordManager::kCheckTheDevice,
      RecordManager::kWaitAMoment,   RecordManager::kRestart,       AndroidManager::kPurchaseWaits,
      AndroidManager::kNoPurchases,  AndroidManager::kNotBought,
  };
  for (const GameTextKey key : told) EXPECT_TRUE(GameText(key).ends_with('.')) << EnumName(key);
}

TEST_F(RefusedSaveTest, AWinThatCantBeSavedShowsNoWinUntilTryAgainBooksIt) {
  const std::pair<int, GameTextKey> cases[] = {
      {ENOSPC, RecordManager::kDeviceFull},
      {EROFS, RecordManager::kFolderLocked},
      {EACCES, RecordManager::kFolderLocked},
      {EIO, RecordManager::kNotSaved},
  };
  for (const auto& [reason, told] : cases) {
    SCOPED_TRACE(EnumName(told));
    driver.reset();
    fs::remove_all(device.dataFolder);
    fs::create_directory(device.dataFolder);
    Open(kPassed);
    EnterLevel(*driver, kPassed + 1);
    const std::map<std::string, std::string> before = DataFiles();

    Files::SetWriteHook([reason = reason](const std::string& path) -> bool {
      throw std::system_error(reason, std::generic_category(), "Can't write " + path);
    });
    Bot bot(1);
    PlayLevel(*driver, bot);
    ASSERT_TRUE(driver->RunUntil([told = told] { return Says(told); }));
    driver->RunSeconds(5);
    EXPECT_FALSE(UIManager::GetUI("WinWindow") && UIManager::IsOpen(UIManager::GetUI("WinWindow")))
        << "No win is shown that is not kept";
    EXPECT_EQ(DataFiles(), before) << "The files on disk stay as they were";
    Do("tap Try Again");
    EXPECT_TRUE(Says(told)) << "Refused again";

    // The disk has room again: Try Again books the win, and only then does it show.
    Files::SetWriteHook({});
    Do("tap Try Again");
    EXPECT_TRUE(driver->RunUntil([] { return UIManager::IsOnTop<WinWindow>(); }));
    EXPECT_EQ(Player().GetUserLevel(), kPassed + 1);
    driver->Kill();
    ASSERT_TRUE(driver->RunUntil(IsHubReady));
    EXPECT_EQ(Player().GetUserLevel(), kPassed + 1);
  }
}

TEST_F(RefusedSaveTest, AGameOnAReadOnlyFolderStartsAndTellsOfTheFirstRefusedSave) {
  constexpr int kLevel = 30;
  Open(kLevel);
  const std::map<std::string, std::string> before = DataFiles();
  Files::SetWriteHook([](const std::string& path) -> bool {
    throw std::system_error(EROFS, std::generic_category(), "Can't write " + path);
  });
  driver->Restart();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  EXPECT_EQ(Player().GetUserLevel(), kLevel);

  // The first thing that the player changes can't be kept.
  UIManager::OpenUIWindow("SettingWindow");
  driver->RunSeconds(1);
  Do("tap OnClickMusic");
  EXPECT_THAT(TextsOnScreen(), Contains(GameText(RecordManager::kFolderLocked)));
  EXPECT_EQ(DataFiles(), before);
  EXPECT_EQ(AudioPlayManager::MusicVolume(), 1) << "The music plays on as the settings say";
  EXPECT_TRUE(GameEntry::GetMusic());
}

// A level entered other than by Play, as the first win leads into the second level, whose life can't be spent: it
// leads back to the hub, which says why, and Try Again enters it once there is room.
TEST_F(RefusedSaveTest, ALevelWhoseLifeCantBeSpentAsItStartsLeadsBackToTheHubAndTriesAgainFromThere) {
  Open(12);
  const int lives = Player().GetUserLife();
  const std::map<std::string, std::string> before = DataFiles();
  Files::SetWriteHook([](const std::string& path) -> bool {
    throw std::system_error(EROFS, std::generic_category(), "Can't write " + path);
  });
  GameEntry::ChangeScene(ApplicationManager::GameScene);
  ASSERT_TRUE(driver->RunUntil(
      [] { return Scenes::Current() == ApplicationManager::LevelScene && Says(RecordManager::kFolderLocked); }));
  EXPECT_EQ(Player().GetUserLife(), lives);
  EXPECT_EQ(DataFiles(), before);

  Files::SetWriteHook({});
  Do("tap Try Again");
  ASSERT_TRUE(driver->RunUntil([] { return Scenes::Current() == ApplicationManager::GameScene; }));
  driver->RunSeconds(1);
  EXPECT_EQ(Player().GetUserLife(), lives - 1);
  EXPECT_EQ(Player().GetUserSelectLevel(), 13);
}

// The start scene has a toast too: the first-run consent is the first thing a new player saves.
TEST_F(RefusedSaveTest, TheStartSceneTellsOfAConsentThatCantBeSaved) {
  Start();
  Do("until control Agree");
  Files::SetWriteHook([](const std::string& path) -> bool {
    throw std::system_error(ENOSPC, std::generic_category(), "Can't write " + path);
  });
  Do("tap Agree");
  EXPECT_EQ(Scenes::Current(), ApplicationManager::MainScene);
  EXPECT_THAT(TextsOnScreen(), Contains(GameText(RecordManager::kDeviceFull)));
}

// A data folder whose journal names a table that can't be written, here because its path is a folder: the game
// starts, plays on what the journal says, tells the player once and keeps the journal for a start that can finish it.
TEST_F(RefusedSaveTest, AStartWithAJournalThatCantBeFinishedPlaysOnWhatItSays) {
  constexpr int kLevel = 30;
  Open(kLevel);
  const std::string table = RecordManager::GetPath(UserData::kTable);
  const std::string journal = device.dataFolder + "/Record/transaction.journal";
  nlohmann::json tables = nlohmann::json::object();
  tables[std::string(UserData::kTable)] = Files::Read(table).value();
  driver.reset();
  fs::remove(table);
  fs::create_directories(table + "/in-the-way");
  Files::Replace(journal, tables.dump());

  Start();
  int told = 0;
  bool showing = false;
  for (int frame = 0; frame < 900; ++frame) {
    const bool now = std::ranges::count(TextsOnScreen(), GameText(RecordManager::kProgressWaits)) > 0;
    told += static_cast<int>(now && !showing);
    showing = now;
    driver->RunFrame();
  }
  ASSERT_TRUE(IsHubReady());
  EXPECT_EQ(Player().GetUserLevel(), kLevel);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(fs::exists(journal));

  // What the player does meanwhile is kept in the journal, and reaches the table's file once the folder is gone.
  Player().AddUserGold(25);
  const int gold = Player().GetUserGold();
  driver.reset();
  fs::remove_all(table);
  Start();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  EXPECT_EQ(Player().GetUserGold(), gold);
  EXPECT_EQ(Player().GetUserLevel(), kLevel);
  EXPECT_FALSE(fs::exists(journal));
  EXPECT_TRUE(Files::Read(table).has_value());
}

// A data folder whose journal holds progress that the tables' files lack, and that the disk can't read for now. The
// game plays on what the files hold but writes none of it, since the journal would undo it at the next start that can
// read it: the toast says so once, and a level plays. That start shows the journal's progress whole.
TEST_F(RefusedSaveTest, AStartWithAJournalThatCantBeReadSavesNothingThatTheJournalWouldUndo) {
  Open(kPassed);
  const std::string table = RecordManager::GetPath(UserData::kTable);
  const std::string journal = device.dataFolder + "/Record/transaction.journal";
  const std::string older = Files::Read(table).value();
  Player().AddUserGold(25);
  const int gold = Player().GetUserGold();
  nlohmann::json tables = nlohmann::json::object();
  tables[std::string(UserData::kTable)] = Files::Read(table).value();
  driver.reset();
  Files::Replace(table, older);
  Files::Replace(journal, tables.dump());
  // The game's other services keep files of their own beside the records.
  const auto recordFiles = [&] {
    std::map<std::string, std::string> files = DataFiles();
    std::erase_if(files, [&](const auto& file) { return !file.first.starts_with(device.dataFolder + "/Record/"); });
    return files;
  };
  const std::map<std::string, std::string> before = recordFiles();
  Files::SetReadHook([journal](const std::string& path) {
    if (path == journal) throw std::system_error(EIO, std::generic_category(), "Can't read " + path);
  });

  Start();
  int told = 0;
  bool showing = false;
  const auto watch = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      const bool now = std::ranges::count(TextsOnScreen(), GameText(RecordManager::kUnreadable)) > 0;
      told += static_cast<int>(now && !showing);
      showing = now;
      driver->RunFrame();
    }
  };
  watch(900);
  ASSERT_TRUE(IsHubReady());
  EXPECT_EQ(Player().GetUserGold(), gold - 25) << "The game plays on what the files hold";
  // A level plays all the same, on a life that the next start gives back.
  PlayNextLevel();
  EXPECT_TRUE(driver->RunUntil([] { return Scenes::Current() == ApplicationManager::GameScene; }));
  driver->RunSeconds(5);
  EXPECT_EQ(Scenes::Current(), ApplicationManager::GameScene);
  watch(300);
  EXPECT_EQ(told, 1);
  Files::SetReadHook({});
  EXPECT_EQ(recordFiles(), before);

  driver->Kill();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  EXPECT_EQ(Player().GetUserGold(), gold);
  EXPECT_EQ(Player().GetUserLevel(), kPassed);
  EXPECT_FALSE(fs::exists(journal));
}

// The first start's consent on a full disk: the privacy window stays under a message that stays too, and Try Again is
// refused again until there is room, and then leads into the first level.
TEST_F(RefusedSaveTest, AConsentThatCantBeSavedWaitsUnderAMessageUntilThereIsRoom) {
  Start();
  Do("until control Agree");
  FillTheDisk();
  Do("tap Agree");
  driver->RunSeconds(10);
  EXPECT_EQ(Scenes::Current(), ApplicationManager::MainScene);
  EXPECT_TRUE(Says(RecordManager::kDeviceFull));
  EXPECT_THAT(OpenWindows(), testing::ElementsAre("PrivacyPolicyWindow", "NotSavedWindow"));
  Do("tap Try Again");
  EXPECT_TRUE(Says(RecordManager::kDeviceFull));

  Files::SetWriteHook({});
  Do("tap Try Again");
  ASSERT_TRUE(driver->RunUntil([] { return Scenes::Current() == ApplicationManager::GameScene; }));
  EXPECT_FALSE(RecordManager::GetBoolRecord(UserData::kTable, MainScene::kConsentDueKey, true));
}

// A tap on Play whose life can't be spent: the play window stays under a message that says why until the player
// closes it or tries again, and Try Again starts the level once there is room.
TEST_F(RefusedSaveTest, APlayWhoseLifeCantBeSpentStaysOnThePlayWindowAndWorksOnceThereIsRoom) {
  Open(12);
  const int lives = Player().GetUserLife();
  FillTheDisk();
  PlayNextLevel();
  driver->RunSeconds(10);
  EXPECT_EQ(Scenes::Current(), ApplicationManager::LevelScene);
  EXPECT_TRUE(Says(RecordManager::kDeviceFull));
  EXPECT_THAT(OpenWindows(), testing::ElementsAre("PlayWindow", "NotSavedWindow"));
  EXPECT_EQ(Player().GetUserLife(), lives);

  Files::SetWriteHook({});
  Do("tap Try Again");
  ASSERT_TRUE(driver->RunUntil([] { return Scenes::Current() == ApplicationManager::GameScene; }));
  driver->RunSeconds(1);
  EXPECT_EQ(Player().GetUserLife(), lives - 1);
}

// A purchase whose grant can't be saved is paid for and must not be lost, on any platform's store: the player hears
// that it waits, the store keeps it, and it is granted once, whether the player tries again once there is room, or the
// game is killed first, even onto a start that can save nothing and so must not take it either, or the player closes
// the message and the game is killed then.
TEST_F(RefusedSaveTest, APurchaseWhoseGrantCantBeSavedIsKeptAndGrantedOnceThereIsRoom) {
  enum class Then { triedAgain, killed, killedOntoAnUnreadableJournal, closedAndKilled };
  constexpr std::string_view kThen[] = {"tried again", "killed", "killed onto an unreadable journal",
                                        "closed and killed"};
  const auto allGold = [] { return Player().GetUserGold() + Player().GetPaidGoldOwed(); };
  const std::string journal = device.dataFolder + "/Record/transaction.journal";
  for (const Platform platform :
       {Platform::Android, Platform::Ios, Platform::Windows, Platform::Editor, Platform::Other}) {
    // Android's and the iPhone's stores ask the player on a sheet; the others sell at once.
    const bool asks = platform == Platform::Android || platform == Platform::Ios;
    for (const Then then :
         {Then::triedAgain, Then::killed, Then::killedOntoAnUnreadableJournal, Then::closedAndKilled}) {
      SCOPED_TRACE(fmt::format("{}, {}", EnumName(platform), kThen[static_cast<int>(then)]));
      driver.reset();
      fs::remove_all(device.dataFolder);
      fs::create_directory(device.dataFolder);
      device.platform = platform;
      Open(30);
      const int gold = DataConfigGameShop::Instance->Int(ConfigGameShopKey::gold3, ConfigGameShopType::Gold);
      AndroidManager::Pay(ProductIdOf(ConfigGameShopKey::gold3), ShopType::MainShop);
      driver->RunSeconds(0.5);
      FillTheDisk(/*recordsOnly=*/true);
      if (asks) driver->Tap("Buy");
      ASSERT_TRUE(driver->RunUntil([] { return Says(RecordManager::kDeviceFull, AndroidManager::kPurchaseWaits); }));
      driver->RunSeconds(5);
      EXPECT_TRUE(Says(RecordManager::kDeviceFull, AndroidManager::kPurchaseWaits));
      EXPECT_EQ(allGold(), 0);
      EXPECT_EQ(StoreLedger::Load().size(), 1) << "The store keeps the purchase";

      Files::SetWriteHook({});
      if (then == Then::triedAgain) {
        Do("tap Try Again");
      } else {
        if (then == Then::closedAndKilled) {
          Do("tap OnClickClose");
          driver->RunSeconds(1);
          EXPECT_EQ(allGold(), 0);
          EXPECT_EQ(StoreLedger::Load().size(), 1) << "The store keeps what the player let go of";
        }
        if (then == Then::killedOntoAnUnreadableJournal) {
          fs::create_directories(journal);
          driver->Kill();
          ASSERT_TRUE(
              driver->RunUntil([] { return Says(RecordManager::kUnreadable, AndroidManager::kPurchaseWaits); }));
          EXPECT_EQ(allGold(), 0);
          EXPECT_EQ(StoreLedger::Load().size(), 1) << "The store keeps what the run could only keep for itself";
          fs::remove_all(journal);
        }
        driver->Kill();
      }
      ASSERT_TRUE(driver->RunUntil([&] { return allGold() == gold; }, 10));
      // The store lets go of it once it has told it to a game that took it.
      driver->Kill();
      ASSERT_TRUE(driver->RunUntil([] { return IsHubReady() && StoreLedger::Load().empty(); }, 10));
      driver->RunSeconds(1);
      EXPECT_EQ(allGold(), gold) << "Granted once";
    }
  }
}

// Offers, bundles and the piggy bank end in the same grant as gold: one of each kind whose grant the disk refuses is
// kept by the store, through a kill, and gives at the next start with room exactly what a purchase never refused gives.
TEST_F(RefusedSaveTest, EachKindOfPurchaseWhoseGrantCantBeSavedGivesAtTheNextStartWhatAnUnrefusedOneGives) {
  using enum ConfigGameShopKey;
  /// What a purchase may give, as the profile holds it once nothing is in flight.
  const auto goods = [] {
    const UserData& player = Player();
    std::vector<int> held{player.GetUserGold() + player.GetPaidGoldOwed(),
                          player.GetUserLife(),
                          player.GetJinzhuGold(),
                          player.GetJinzhuLock(),
                          player.GetNoADS(),
                          player.GetInfiniteLife(),
                          RecordManager::GetBoolRecord(UserData::kTable, "FirstPurchaseBonusBuy", false)};
    for (int booster = 1; booster <= 6; ++booster) held.push_back(player.GetUserPropByID(booster));
    return held;
  };
  for (const Platform platform : {Platform::Android, Platform::Windows}) {
    const bool asks = platform == Platform::Android;
    for (const ConfigGameShopKey row : {shop2, FirstPurchase, SpecialOffer, PiggyBank}) {
      SCOPED_TRACE(fmt::format("{}, {}", EnumName(platform), EnumName(row)));
      std::vector<int> unrefused;
      for (const bool refused : {false, true}) {
        driver.reset();
        fs::remove_all(device.dataFolder);
        fs::create_directory(device.dataFolder);
        device.platform = platform;
        Open(30);
        Player().AddJinzhuGoldCDK(100);
        const std::vector<int> before = goods();
        AndroidManager::Pay(ProductIdOf(row), ShopType::MainShop);
        driver->RunSeconds(0.5);
        if (refused) FillTheDisk(/*recordsOnly=*/true);
        if (asks) driver->Tap("Buy");
        if (refused) {
          ASSERT_TRUE(
              driver->RunUntil([] { return Says(RecordManager::kDeviceFull, AndroidManager::kPurchaseWaits); }));
          Files::SetWriteHook({});
        } else {
          ASSERT_TRUE(driver->RunUntil([&] { return goods() != before; }, 10));
        }
        ASSERT_TRUE(driver->RunUntil([refused] { return StoreLedger::Load().size() == (refused ? 1 : 0); }, 10));
        // Whatever is in flight lands at the start.
        driver->Kill();
        ASSERT_TRUE(driver->RunUntil([] { return IsHubReady() && StoreLedger::Load().empty(); }, 10));
        driver->RunSeconds(1);
        if (refused) {
          EXPECT_EQ(goods(), unrefused);
        } else {
          unrefused = goods();
        }
      }
    }
  }
}

// A data folder with a folder in the place of its journal, which no start can read. Nothing is written, so the game
// plays on with what it keeps for the run alone, and says so on every screen: the consent leads into the first level,
// a level is played and won, and nothing is sold that could not be granted. The next start has none of it.
TEST_F(RefusedSaveTest, AFolderInPlaceOfTheJournalPlaysOnAndEveryScreenSaysThatNothingIsKept) {
  const std::string journal = device.dataFolder + "/Record/transaction.journal";
  const auto saysNothingIsKept = [] { return ShowsText(GameText(RecordManager::kNotKept)); };
  const auto scene = [](const std::string& name) { return [name] { return Scenes::Current() == name; }; };
  const auto recordFiles = [&] {
    std::map<std::string, std::string> files = DataFiles();
    std::erase_if(files, [&](const auto& file) { return !file.first.starts_with(device.dataFolder + "/Record/"); });
    return files;
  };

  // A new player.
  fs::create_directories(journal);
  Start();
  Do("until control Agree");
  EXPECT_TRUE(saysNothingIsKept());
  Do("tap Agree");
  ASSERT_TRUE(driver->RunUntil(scene(ApplicationManager::GameScene)));
  Do("until ready");
  Bot bot(1);
  EXPECT_EQ(PlayLevel(*driver, bot).outcome, PlayOutcome::won) << "The first level's lesson goes on";
  EXPECT_TRUE(saysNothingIsKept());

  // A player who has played before.
  driver.reset();
  fs::remove_all(device.dataFolder);
  fs::create_directory(device.dataFolder);
  Open(kPassed);
  driver.reset();
  fs::create_directories(journal);
  const std::map<std::string, std::string> before = recordFiles();
  Start();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  driver->RunSeconds(30);
  EXPECT_TRUE(saysNothingIsKept());
  // A tap on the note says why.
  Do("tap OnClickNote");
  EXPECT_TRUE(Says(RecordManager::kUnreadable, RecordManager::kPlayOn));
  Do("tap OK");

  AndroidManager::Pay(ProductIdOf(ConfigGameShopKey::gold3), ShopType::MainShop);
  driver->RunSeconds(0.5);
  EXPECT_TRUE(Says(RecordManager::kUnreadable, AndroidManager::kNoPurchases));
  EXPECT_FALSE(FindControl("OnClickBuy")) << "The store is not asked";
  Do("tap OK");

  PlayNextLevel();
  ASSERT_TRUE(driver->RunUntil(scene(ApplicationManager::GameScene)));
  PlayAndWatch();
  EXPECT_TRUE(saysNothingIsKept());
  Do("tap Continue");
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  EXPECT_EQ(Player().GetUserLevel(), kPassed + 1) << "The run goes on from the win";
  EXPECT_TRUE(saysNothingIsKept());
  EXPECT_EQ(recordFiles(), before);

  driver->Kill();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  EXPECT_EQ(Player().GetUserLevel(), kPassed);
  EXPECT_TRUE(saysNothingIsKept());
}

}  // namespace
}  // namespace mirvo
