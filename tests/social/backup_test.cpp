/*
 * Checks how progress travels between the device's profile and the record under "Facebook/" and
 * the social id. At login a readable record's randomid is held against this device's token: if it
 * is the device's own, the progress is written over the record, otherwise a window lets the player
 * choose. From then on changes of the profile reach the record until the logout. The tests play
 * another device by writing the record directly or by cleaning the local token, and then log in
 * again to bring the comparison about.
 */
#include "driver/screen.h"
#include "framework/app/application_manager.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "profile/user_data_difficult.h"
#include "social/leaderboard_manager.h"
#include "support/social_hub_test.h"

namespace mirvo {
namespace {

using ::testing::Contains;

class BackupTest : public SocialHubTest {
 protected:
  // -1 means that the device holds no token, so it must not count as a match when a record holds
  // -1 too.
  static int DeviceToken() { return RecordManager::GetIntRecord("Facebook", "RandomID", -1); }
  static bool Asking() { return std::ranges::count(OpenWindows(), "LoadArchiveWindow") > 0; }

  /// Logs out and in again, as the settings window's button does twice.
  void LogInAgain(const std::string& name) {
    FacebookManager::LogoutFacebook();
    LogIn(name);
  }
};

TEST_F(BackupTest, TheFirstLoginBacksUpTheDeviceAndTheNextOnTheSameDeviceOverwritesWithoutAsking) {
  OpenHub(30);
  Player().SetUserGold(420);
  Player().AddUserPropByID(2, 3);
  LogIn("Ann");

  const nlohmann::json backup = Backup();
  ASSERT_TRUE(backup.is_object());
  EXPECT_EQ(backup["name"], "You");
  EXPECT_EQ(backup["id"], SocialId());
  EXPECT_EQ(backup["level"], 30);
  EXPECT_EQ(backup["gold"], 420);
  EXPECT_EQ(backup["prop2"], 3);
  // The day comes first and without leading zeros: the 7th of March.
  EXPECT_EQ(backup["uptime"], "7.3.2024");
  EXPECT_EQ(backup["randomid"], DeviceToken());
  EXPECT_EQ(RecordManager::GetStringRecord("Team", "facebookID", ""), SocialId());
  EXPECT_FALSE(Asking());

  // The cloud holds more progress, but this device wrote the record last: its own progress goes up again.
  nlohmann::json ahead = backup;
  ahead["level"] = 300;
  Write("Facebook/" + SocialId(), ahead);
  LogInAgain("Ann");
  EXPECT_FALSE(Asking());
  // 300 in the cloud gives way to 30, because the matching token decides and not the higher level.
  EXPECT_EQ(Backup()["level"], 30);
  EXPECT_EQ(Backup()["randomid"], DeviceToken());
}

TEST_F(BackupTest, ADeviceWithoutItsTokenAlwaysAsksBeforeItOverwritesABackup) {
  OpenHub(30);
  LogIn("Ann");
  // 0 is what the device would read for a token it never wrote; -1 is no token a device draws.
  for (const int written : {0, -1, 31337}) {
    nlohmann::json other = Backup();
    // With the token cleaned, DeviceToken() falls back to -1. Comparing that fallback alone would
    // take a record with -1 for the device's own and overwrite it unasked.
    other["randomid"] = written;
    Write("Facebook/" + SocialId(), other);
    // As after a reinstall: the device never wrote a token.
    RecordManager::CleanRecord("Facebook");
    LogInAgain("Ann");
    EXPECT_TRUE(Asking()) << written;
    EXPECT_EQ(Backup()["randomid"], written) << "nothing is written before the player chooses";

    // Keeping the device's progress writes a new token, which the other device will not know.
    Do("tap OnClickGetLoaclData");
    Settle();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Backup()["randomid"], DeviceToken());
    EXPECT_NE(Backup()["randomid"], written);
    EXPECT_EQ(Backup()["level"], 30);
  }
}

TEST_F(BackupTest, RestoringTheCloudKeepsItsProgressThroughAKillAndReloadsTheGame) {
  OpenHub(12);
  LogIn("Ann");
  nlohmann::json cloud = Backup();
  // Not all of these values are taken as they are: a difficultLevel of 25 comes back as 20, and a
  // gold of -40 as 0.
  cloud.update({{"randomid", 4321},
                {"level", 57},
                {"difficultLevel", 25},
                {"gold", -40},
                {"prop3", 7},
                {"nextLevelBox", 60},
                {"nextStarBox", 9},
                {"nextXianshiBox", 75},
                {"uptime", "1.2.2024"}});
  Write("Facebook/" + SocialId(), cloud);
  LogInAgain("Ann");
  ASSERT_TRUE(Asking());
  // 57 passed levels are shown as level 58, the next to play.
  EXPECT_THAT(TextsOnScreen(), Contains("58"));
  EXPECT_THAT(TextsOnScreen(), Contains("Last Sync : 1.2.2024"));

  Do("tap OnClickGetServerData");
  EXPECT_EQ(ApplicationManager::SceneName(), "MainScene");
  // No Settle comes before the kill, so the restored values must already be saved when the scene
  // has changed.
  driver->Kill();
  ASSERT_TRUE(driver->RunUntil(IsHubReady));
  EXPECT_EQ(Player().GetUserLevel(), 57);
  EXPECT_EQ(UserDataDifficult::Instance->GetUserLevel(), 20);
  EXPECT_EQ(Player().GetUserGold(), 0);
  EXPECT_EQ(Player().GetUserPropByID(3), 7);
  EXPECT_EQ(Player().GetNexMagicBoxLevel(), 60);
  EXPECT_EQ(Player().GetUserStarBox(), 9);
  EXPECT_EQ(Player().GetNextXinshibaoxiang(), 75);
  // The record says this device wrote it, with what the profile made of the values, so the next login asks nothing.
  const nlohmann::json restored = Backup();
  EXPECT_EQ(restored["randomid"], DeviceToken());
  EXPECT_EQ(restored["level"], 57);
  EXPECT_EQ(restored["difficultLevel"], 20);
  EXPECT_EQ(restored["gold"], 0);
}

TEST_F(BackupTest, ChangesReachTheBackupWhileItIsHeldAndOnlyLevelAndGoldRefreshItsDate) {
  OpenHub(30);
  LogIn("Ann");
  // 172800 seconds are two days, so a refreshed date reads 9.3.2024 and an untouched one 7.3.2024.
  Do("clock 172800");
  Player().AddUserPropByID(1, 4);
  Settle();
  EXPECT_EQ(Backup()["prop1"], 4);
  EXPECT_EQ(Backup()["uptime"], "7.3.2024");
  Player().AddUserGold(25);
  Settle();
  EXPECT_EQ(Backup()["gold"], 25);
  EXPECT_EQ(Backup()["uptime"], "9.3.2024");
  Player().AddUserLevel();
  Settle();
  EXPECT_EQ(Backup()["level"], 31);

  // Taken while logged in, so that the checks after the logout still have the record's path.
  const std::string account = "Facebook/" + SocialId();
  FacebookManager::LogoutFacebook();
  Player().AddUserGold(500);
  Player().AddUserPropByID(1, 1);
  Settle();
  // Neither the 500 gold nor the further prop arrives, as the logout ended the writing: 25 and 4
  // stood there before.
  EXPECT_EQ(Read(account).value->at("gold"), 25);
  EXPECT_EQ(Read(account).value->at("prop1"), 4);
}

TEST_F(BackupTest, AMalformedBackupIsLoggedAndNeitherRestoredFromNorWrittenOver) {
  OpenHub(30);
  LogIn("Ann");
  const std::string account = "Facebook/" + SocialId();
  // Three ways to be no backup: an object whose level is text, a bare text, and an array.
  const nlohmann::json malformed[] = {{{"level", "lots"}, {"randomid", 1}}, "a text", nlohmann::json::array({1, 2})};
  for (const nlohmann::json& record : malformed) {
    Write(account, record);
    // Without a token a readable record would bring up the question, so its absence below shows
    // that the record was refused before that.
    RecordManager::CleanRecord("Facebook");
    LogInAgain("Ann");
    EXPECT_FALSE(Asking()) << record;
    EXPECT_EQ(Read(account).value, record) << "what the cloud holds is kept";
    EXPECT_FALSE(FacebookManager::Instance->fbUser) << "the backup stays off";
    EXPECT_FALSE(TakeErrors().empty()) << record;
  }
  Player().AddUserGold(10);
  Settle();
  // The last of the three is still in the cloud, and gaining gold must not replace it either.
  EXPECT_EQ(Read(account).value, malformed[2]);
  EXPECT_EQ(Player().GetUserLevel(), 30);
}

TEST_F(BackupTest, TheSettingsButtonLogsInAndOutAndTheFriendsListFollows) {
  OpenHub(30);
  UIManager::OpenUIWindow("SettingWindow");
  driver->RunSeconds(0.5);
  Do("expect text Connect");
  Do("tap OnClickFacebook");
  Do("until no-window SettingWindow");
  Do("tap nameField");
  driver->Type("Ann");
  Do("tap OnClickLogIn");
  Settle();
  ASSERT_TRUE(FacebookManager::IsLoggedIn());
  EXPECT_TRUE(Backup().is_object());

  const std::string id = SocialId();
  Do("tap ClickLeaderboard");
  Do("tap OnClickFriendsBtn");
  Settle();
  const Ref<Object> friends = LeaderboardManager::Instance->friendsParent;
  EXPECT_EQ(friends->Children().size(), 1) << "the player's own backup";

  UIManager::OpenUIWindow("SettingWindow");
  driver->RunSeconds(0.5);
  Do("expect text Log Out");
  Do("tap OnClickFacebook");
  Do("until no-window SettingWindow");
  Settle();
  EXPECT_FALSE(FacebookManager::IsLoggedIn());
  EXPECT_FALSE(FacebookManager::Instance->fbUser);
  EXPECT_EQ(RecordManager::GetStringRecord("Team", "facebookID", ""), id) << "kept for the next login";
  EXPECT_TRUE(LeaderboardFriends::Instance->facebookLoginObj->IsActive());
  // Rows may stay in the list as children after the logout, so what counts is that none is active.
  EXPECT_TRUE(std::ranges::none_of(friends->Children(), [](const Ref<Object>& row) { return row->IsActive(); }));
}

}  // namespace
}  // namespace mirvo
