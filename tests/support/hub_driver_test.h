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
};

}  // namespace mirvo
