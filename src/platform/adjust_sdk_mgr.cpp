/*
 * Loads a token for each event from the settings, then sends events by token to the attribution
 * service. InitSDK has to run before the first event, unless all SDKs are closed, when both
 * methods return early.
 */
#include "platform/adjust_sdk_mgr.h"

#include "engine/core/settings.h"
#include "platform/sdk_manager.h"
#include "services/attribution.h"
#include "services/service.h"

namespace mirvo {

bool AdjustSdkMgr::InitSDK() {
  if (SDKManager::IsCloseAllSDK()) return true;
  // Casting the index relies on the enum's values running from 0 without gaps.
  for (int index = 0; index < EnumCount<EMEventID>(); ++index) {
    const auto id = static_cast<EMEventID>(index);
    dicEventID[id] = Settings::Text(fmt::format("attribution_tokens.{}", EnumName(id)));
  }
  return true;
}

void AdjustSdkMgr::AddAdjustEvent(EMEventID eventID, float money) {
  if (SDKManager::IsCloseAllSDK()) return;
  const auto found = dicEventID.find(eventID);
  if (found == dicEventID.end()) {
    throw std::out_of_range(fmt::format("The attribution event {} has no token", EnumName(eventID)));
  }
  const std::string& token = found->second;

  Logger::Info("AdjustSdkMgr::AddAdjustEvent(): 添加统计事件[{}]", token);
  std::optional<Attribution::Revenue> revenue;
  // Other events go out without revenue, even if the caller passed money.
  if (eventID == EMEventID::IAP_Event) revenue = {money, "USD"};
  Service<Attribution>().Track(token, revenue);
  Logger::Info("AdjustSdkMgr::AddAdjustEvent(): 事件发送成功[{}]", token);
}

}  // namespace mirvo
