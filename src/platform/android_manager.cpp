#include "platform/android_manager.h"

#include "platform/adjust_sdk_mgr.h"

namespace mirvo {

void AndroidManager::Start() {
  // TODO: start the store and the game analytics.
  AdjustSdkMgr::Instance->InitSDK();
  // TODO: send the launch events, and obtain the player's id.
}

void AndroidManager::Pay(std::string_view /*productId*/, ShopType /*shopType*/) {
  // TODO: the store, the iPhone's, or the simulated one.
}

}  // namespace mirvo
