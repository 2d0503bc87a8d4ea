// Reports milestones to the attribution service: purchases, launches, advertisements watched, levels completed and days
// of return. The service knows them by tokens, which are the settings' section "attribution_tokens".
#pragma once

#include <map>
#include <string>

#include "engine/core/enum.h"
#include "framework/singleton.h"

namespace mirvo {

MIRVO_ENUM(EMEventID, IAP_Event, IAP_User, IAP_StarterPackage, IAP_ProPackage, IAP_MasterPackage, IAP_SuperPackage,
           IAP_MegaPackage, IAP_LegendaryPackage, IAP_gold1, IAP_gold2, IAP_gold3, IAP_gold4, IAP_gold5, IAP_gold6,
           IAP_Piggybank, IAP_SpecialOffer, IAP_LimitedOffer, IAP_hotsale, Launch_Event, Launch_User, InterAds_Event,
           InterAds_User, RewardAds_Event, RewardAds_User, LikeInFB_Event, LikeInFB_User, completelevel1_Event,
           completelevel1_User, completelevel15_Event, completelevel15_User, RewardAds5_Event, completelevel20_Event,
           completelevel20_User, completelevel40_Event, completelevel40_User, completelevel60_Event,
           completelevel60_User, completelevel100_Event, completelevel100_User, completelevel200_Event,
           completelevel200_User, completelevel300_Event, completelevel300_User, completelevel400_Event,
           completelevel400_User, Completelevel25_User, Completelevel30_User, Completelevel35_User,
           Completelevel50_User, OpenDay2_User, OpenDay3_User, OpenDay4_User, OpenDay5_User, OpenDay6_User,
           OpenDay7_User, OpenDay14_User, Reward3_Event, Reward5_Event, Reward7_Event);

class AdjustSdkMgr : public Singleton<AdjustSdkMgr> {
 public:
  /// Reads the tokens. Always true.
  bool InitSDK();

  /// Only `IAP_Event` carries `money`, in US dollars. Throws before `InitSDK`.
  void AddAdjustEvent(EMEventID eventID, float money = 0);

 private:
  std::map<EMEventID, std::string> dicEventID;
};

}  // namespace mirvo
