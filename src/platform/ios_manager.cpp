#include "platform/ios_manager.h"

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "engine/scene/schema.h"
#include "framework/records/stored.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "platform/analytics_events.h"
#include "platform/android_manager.h"
#include "platform/iron_source_mgr.h"
#include "profile/user_data.h"
#include "services/attribution.h"
#include "services/service.h"
#include "services/social_network.h"
#include "services/store.h"

namespace mirvo {
namespace {

/// The transaction of the purchase in progress, once the iOS side has reported its receipt.
const Stored<std::string> kPayTransaction{UserData::kTable, "IOSPayTransaction"};

}  // namespace

MIRVO_COMPONENT(IOSManager);

const Stored<bool> IOSManager::isPay{UserData::kTable, "IOSIsPay"};
const Stored<std::string> IOSManager::playSkuID{UserData::kTable, "IOSPlaySkuID"};

void IOSManager::Describe(Schema& schema) {
  MIRVO_HANDLERS(IOSToU, ShowProductList, ProvideContent, BuyProcuctPurchasingCallBack, BuyProcuctSucessCallBack,
                 BuyProcuctFailedCallBack, PaySuccessReport, Restore, OCCallIDFA);
}

void IOSManager::Start() {
  if (Application::RunningPlatform() != Platform::Ios) return;
  Logger::Info("初始化InitIAPManager");
  if (IronSourceMgr::Instance) IronSourceMgr::Instance->InItIronSourceSDK();
  Service<IosStore>().Observe();
}

void IOSManager::Pay(std::string_view productId) {
  if (isPay.Get()) return;
  RecordManager::Atomically([&] {
    isPay.Set(true);
    playSkuID.Set(std::string(productId));
    kPayTransaction.Set({});
  });
  Service<IosStore>().Buy(productId);
}

void IOSManager::IOSToU(std::string_view text) { Logger::Info("[MsgFrom ios]{}", text); }
void IOSManager::ShowProductList(std::string_view text) { productInfo.emplace_back(text); }
void IOSManager::ProvideContent(std::string_view text) { Logger::Info("[MsgFrom ios]proivideContent : {}", text); }
void IOSManager::BuyProcuctPurchasingCallBack(std::string_view /*text*/) {}

void IOSManager::BuyProcuctSucessCallBack(std::string_view text) {
  Logger::Info(" ===========  BuyProcuctSucessCallBack   {}", text);
  GrantPurchaseInProgress();
}

void IOSManager::Restore(std::string_view text) {
  Logger::Info("IOSManager::Restore(): {}", text);
  GrantPurchaseInProgress();
}

void IOSManager::GrantPurchaseInProgress() {
  // A second report of the same purchase, or one that no purchase of this game asked for, grants nothing.
  if (!isPay.Get()) return Logger::Info("IOSManager: no purchase is in progress, so nothing is granted");
  // The purchase ends in the grant's save. One that the disk refuses stays in progress, and the store keeps it for the
  // next run, since the game did not take it.
  AndroidManager::Grant(fmt::format("{}\t{}", playSkuID.Get(), kPayTransaction.Get()),
                        [] {
                          isPay.Set(false);
                          kPayTransaction.Set({});
                        },
                        {this, &IOSManager::GrantPurchaseInProgress});
}

void IOSManager::BuyProcuctFailedCallBack(std::string_view /*text*/) {
  UIManager::CloseIfOnTop<ShopLoadingWindow>(UIType::TopBar);
  Logger::Info(" ===========  BuyProcuctFailedCallBack   ");
  isPay.Set(false);
}

void IOSManager::PaySuccessReport(std::string_view text) {
  // The receipt proves a purchase, so the log says only that one came.
  Logger::Info("IOSManager::PaySuccessReport(): base64[{}]", text.empty() ? "none" : "received");
  const std::vector<std::string_view> parts = Split(text, '\t');
  if (parts.size() < 3) return;
  const std::string_view receipt = parts[0], transactionId = parts[1], productId = parts[2];
  strVerifiSKU = productId;
  // The transaction names the purchase in progress for the grant, which grants each transaction once.
  if (isPay.Get() && productId == playSkuID.Get()) kPayTransaction.Set(std::string(transactionId));
  Service<Attribution>().VerifyIosPurchase(receipt, transactionId, productId,
                                           {this, &IOSManager::VerificationInfoDelegate});
}

void IOSManager::VerificationInfoDelegate(const VerificationResult& result) {
  Logger::Info("IOSManager::VerificationInfoDelegate() {}", result.message);
  Logger::Info("IOSManager::VerificationInfoDelegate() {}", result.statusCode);
  Logger::Info("IOSManager::VerificationInfoDelegate() {}", result.state ? EnumName(*result.state) : "none");
  if (result.state != VerificationState::Passed) BuyProcuctFailedCallBack({});
}

void IOSManager::OCCallIDFA(std::string_view text) {
  Logger::Info("IOSManager::OCCallIDFA: {}", text);
  const bool allowed = !text.empty();
  Service<SocialNetwork>().SetAdvertiserTrackingEnabled(allowed);
  Report(allowed ? Firebase_EventName::ATT_AllowTracking : Firebase_EventName::ATT_NotToTrack);
}

}  // namespace mirvo
