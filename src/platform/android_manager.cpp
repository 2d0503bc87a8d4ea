#include "platform/android_manager.h"

#include "platform/adjust_sdk_mgr.h"

namespace mirvo {

void AndroidManager::Start() {
  // TODO: start the store and the game analytics.
  AdjustSdkMgr::Instance->InitSDK();
  // TODO: send the launch events, and obtain the player's id.
}

}  // namespace mirvo
