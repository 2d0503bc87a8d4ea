#include "platform/android_manager.h"

#include <system_error>

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/core/settings.h"
#include "engine/scene/schema.h"
#include "framework/records/record_manager.h"
#include "framework/records/stored.h"
#include "framework/ui/not_saved_window.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "platform/google_iap.h"
#include "platform/ios_manager.h"
#include "profile/user_data.h"
#include "services/game_analytics.h"
#include "services/host_activity.h"
#include "services/service.h"
#include "services/store.h"

namespace mirvo {
namespace {

const Stored<bool> kLaunchUser{UserData::kTable, "Launch_User", true};
const Stored<bool> kNewUser{UserData::kTable, "LoadingStart_Newuser", true};
const Stored<bool> kHasPlayerID{UserData::kTable, "HasPlayerID", false};

/// What a simulated purchase takes, in game seconds.
constexpr float kSimulatedPaySeconds = 2;

/// Where the platform has no store of its own, a simulated one sells.
bool HasSimulatedStore() {
  const Platform platform = Application::RunningPlatform();
  return platform != Platform::Android && platform != Platform::Ios;
}

Stored<std::string> PlayerIdRecord(std::string_view defaultId) {
  return {UserData::kTable, "PlayerID", std::string(defaultId)};
}

std::vector<std::string> StoreProductIds() {
  std::vector<std::string> ids;
  for (const std::string_view row : EnumNames<ConfigGameShopKey>()) {
    const std::string& id = DataConfigGameShop::Instance->GetContentByKeyAndType(row, ConfigGameShopType::GoogleID);
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

void SetUpPlayerId() {
  UserData& player = *UserData::Instance;
  if (Application::RunningPlatform() != Platform::Android) {
    player.PlayerID = PlayerIdRecord(Settings::Text("player.default_id")).Get();
    return;
  }
  if (kHasPlayerID.Get()) {
    player.PlayerID = PlayerIdRecord(Settings::Text("player.android_default_id")).Get();
    return;
  }
  const std::string id = Service<HostActivity>().GetPlayerID();
  Logger::Info("AndroidManager: the host's player id is \"{}\"", id);
  // Without one the host is asked again at the next start.
  if (id.empty()) return;
  player.PlayerID = id;
  RecordManager::Atomically([&] {
    PlayerIdRecord({}).Set(id);
    kHasPlayerID.Set(true);
  });
}

}  // namespace

MIRVO_COMPONENT(AndroidManager);

void AndroidManager::Describe(Schema& schema) {
  Component::Describe(schema);
  MIRVO_HANDLERS(StorePurchaseMade);
}

void AndroidManager::Start() {
  if (Application::RunningPlatform() == Platform::Android) {
    GoogleIAP::Instance->InitGoogleIAP(StoreProductIds(), Application::IsEditor());
  }
  // What an earlier run bought and did not see granted is granted now.
  if (HasSimulatedStore()) Service<SimulatedStore>().QueryPurchases();

  Service<GameAnalytics>().Initialize();
  AdjustSdkMgr::Instance->InitSDK();
  AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::Launch_Event);
  if (kLaunchUser.Get()) {
    AdjustSdkMgr::Instance->AddAdjustEvent(EMEventID::Launch_User);
    Report(Firebase_EventName::Launch);
    kLaunchUser.Set(false);
  }
  if (kNewUser.Get()) {
    using enum Firebase_EventName;
    for (const Firebase_EventName event :
         {UserOpen_New, UserSignUp_New, UserLogin_New, LoadingStart_Newuser, LoadingEnd_Newuser}) {
      Report(event);
    }
    kNewUser.Set(false);
  }
  SetUpPlayerId();
}

void AndroidManager::Pay(std::string_view productId, ShopType shopType) {
  // The store would keep what it sold until a start that can save the grant.
  if (RecordManager::IsSavingHeld()) return NotSavedWindow::Tell(RecordManager::kUnreadable, kNoPurchases);
  Instance->type = shopType;
  switch (Application::RunningPlatform()) {
    case Platform::Android: GoogleIAP::Instance->Pay(productId); break;
    case Platform::Ios:
      // The store takes one purchase at a time, and the busy window of the one under way already covers the shop.
      if (IOSManager::isPay.Get()) return;
      UIManager::OpenUIWindow<ShopLoadingWindow>();
      try {
        IOSManager::Pay(productId);
      } catch (const std::system_error& refusal) {
        // The purchase in progress is saved before the store is asked, so nothing was bought.
        UIManager::CloseIfOnTop<ShopLoadingWindow>(UIType::TopBar);
        return NotSavedWindow::Tell(refusal, kNotBought);
      }
      break;
    default:
      UIManager::OpenUIWindow<ShopLoadingWindow>();
      Instance->StartRoutine(Instance->SimulatePurchase(std::string(productId)));
      return;
  }
  AliyunLog::Instance->PurchaseLog(productId, EMPurchaseState::launchpayment, {});
}

void AndroidManager::OnApplicationFocus(bool focused) {
  if (focused && HasSimulatedStore()) Service<SimulatedStore>().QueryPurchases();
}

Routine AndroidManager::SimulatePurchase(std::string productId) {
  co_await Seconds(kSimulatedPaySeconds);
  Service<SimulatedStore>().Sell(productId);
}

void AndroidManager::StorePurchaseMade(std::string_view order) {
  Grant(order, {}, Unowned([] { Service<SimulatedStore>().QueryPurchases(); }));
}

void AndroidManager::onPurchaseFail(std::string_view productId) {
  AliyunLog::Instance->PurchaseLog(productId, EMPurchaseState::paymentfailure, {});
}

void AndroidManager::onPurchaseError(std::string_view productId) {
  AliyunLog::Instance->PurchaseLog(productId, EMPurchaseState::paymentfailure, {});
}

}  // namespace mirvo
