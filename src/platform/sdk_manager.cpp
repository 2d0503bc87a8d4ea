/*
 * At start-up the registered hook runs Init, which creates five kept objects, each under the name
 * of its own type. Nothing here holds on to them afterwards.
 */
#include "platform/sdk_manager.h"

#include "engine/application.h"
#include "framework/singleton.h"
#include "platform/ads_sdk_mgr.h"
#include "platform/android_manager.h"
#include "platform/ios_manager.h"
#include "platform/notify_manager.h"
#include "platform/remote_config.h"

namespace mirvo {

MIRVO_STARTUP_HOOK(SDKManager, Init);

void SDKManager::Init() {
  CreateKept<AndroidManager>("AndroidManager");
  CreateKept<IOSManager>("IOSManager");
  CreateKept<AdsSdkMgr>("AdsSdkMgr");
  CreateKept<RemoteConfig>("RemoteConfig");
  CreateKept<NotifyManager>("NotifyManager");
}

}  // namespace mirvo
