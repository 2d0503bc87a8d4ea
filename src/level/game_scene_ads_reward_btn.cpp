// The gift button that flies into a level. A tap asks for a video, whose reward the level scene grants.
#include "engine/scene/schema.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/analytics_events.h"

namespace mirvo {

class GameSceneADSRewardBtn : public Component {
 public:
  void Describe(Schema& schema) override { MIRVO_HANDLERS(OnClickADS); }

 private:
  void OnClickADS() {
    Report(Firebase_EventName::Ad_Reward_LvGift_Click);
    AdsSdkMgr::Instance->ShowRewardVideo(EMAdLocaltion::gameads);
  }
};

MIRVO_COMPONENT(GameSceneADSRewardBtn);

}  // namespace mirvo
