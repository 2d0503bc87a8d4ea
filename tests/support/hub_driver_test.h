// The fixture of tests that start on the hub, as a player who has played before.
#pragma once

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
