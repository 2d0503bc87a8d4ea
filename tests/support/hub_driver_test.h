// The fixture of tests that start on the hub, as a player who has played before.
#pragma once

#include "engine/application.h"
#include "engine/assets/resources.h"
#include "framework/data/data_manager.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "hub/level_scene.h"
#include "hub/main_scene.h"
#include "profile/user_data.h"
#include "support/driver_test.h"

namespace mirvo {

class HubDriverTest : public DriverTest {
 protected:
  static UserData& Player() { return *UserData::Instance; }
  static bool IsHubReady() { return LevelScene::Instance && LevelScene::Instance->initEnd; }

  /// Starts a returning player who has passed that level, and has signed in today.
  void Open(int level) {
    Start();
    RecordManager::SaveRecord(UserData::kTable, MainScene::kConsentDueKey, false);
    Player().SetUserLevel(level);
    Player().SetTodySignin();
    ASSERT_TRUE(driver->RunUntil(IsHubReady));
    driver->RunSeconds(0.5);
  }

  /// Gives the row of `key` in the shipped table of the game's own texts another text, for what is read from now on:
  /// a shown text that follows it comes from the table, not from the code.
  void ChangeGameText(GameTextKey key, std::string_view text) const {
    const std::string file = LanguageManager::GetLanguageDataName("English", "default") + ".txt";
    // The table as the game reads it, with the changes made before.
    std::string table = Resources::ReadFile(file).value();
    const std::string start = fmt::format("\n{}\t", EnumName(key));
    const std::size_t at = table.find(start);
    ASSERT_NE(at, std::string::npos) << start;
    const std::size_t from = at + start.size();
    table.replace(from, table.find('\n', from) - from, text);
    WriteResource(file, table);
    DataManager::CleanCache();
    LanguageManager::SetLanguage(Application::ThisDevice().language);
  }

  /// In the open chest window: opens the chest, claims its draw and closes the window without a video.
  void TakeChestWithoutVideo() {
    for (const char* line :
         {"tap OnClickOpen", "until control Claim", "wait 0.3", "tap Claim", "until control OnClickTopClose",
          "wait 0.3", "tap OnClickTopClose", "until no-window TreasureChestWindow"}) {
      Do(line);
    }
  }
};

}  // namespace mirvo
