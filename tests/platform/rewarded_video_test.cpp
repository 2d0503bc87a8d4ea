#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/app/application_manager.h"
#include "framework/records/record_manager.h"
#include "platform/ads_sdk_mgr.h"
#include "support/engine_test.h"

namespace mirvo {
namespace {

class RewardedVideoTest : public EngineTest {
 protected:
  RewardedVideoTest() {
    device.platform = Platform::Android;
    engine->Boot("Empty");
    RunFrames(2);
  }

  /// Rewarded videos dispatched today.
  static int Dispatched() {
    return RecordManager::GetIntRecord("UserData", "ShowVideoNum" + ApplicationManager::GetNowTime_Day(), 0);
  }

  /// Watches a video for `before` seconds, leaves the game for `away`, comes back for `after`, and closes it.
  void Watch(double before, double away, double after) {
    AdsSdkMgr::Instance->ShowRewardVideo(EMAdLocaltion::freelife);
    RunSeconds(before);
    engine->SetPaused(true);
    RunSeconds(away);
    engine->SetPaused(false);
    RunSeconds(after);
    Input::PostKey(Key::Back);
    RunSeconds(0.3);
    EXPECT_EQ(Time::Scale(), 1);
  }
};

TEST_F(RewardedVideoTest, TimeAwayFromTheGameDoesNotCountAsWatching) {
  Watch(/*before=*/2, /*away=*/5, /*after=*/0.5);
  EXPECT_EQ(Dispatched(), 0) << "closed half a second short of the end";
  Watch(/*before=*/2, /*away=*/5, /*after=*/1.5);
  EXPECT_EQ(Dispatched(), 1) << "watched to the end with a break";
}

}  // namespace
}  // namespace mirvo
