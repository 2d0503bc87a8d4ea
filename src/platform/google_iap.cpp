/*
 * Connects the game to Android's store: requests go out through `JavaPurchase`, and the answers
 * come in through the `JavaCall` handlers. `InitGoogleIAP` sets that pointer, on Android alone,
 * and without it payments and queries reach no store. `JavaCallVerifityPurchase` has the
 * attribution service check a sale, and a pass in `OnVerified` sends its token back to the store.
 * The goods are granted when `JavaCallConsumePurchase` gets its message. Queries at start and on
 * each return of focus look for purchases left unfinished.
 */
#include "platform/google_iap.h"

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "engine/scene/schema.h"
#include "framework/records/stored.h"
#include "framework/singleton.h"
#include "platform/android_manager.h"
#include "profile/user_data.h"
#include "services/attribution.h"
#include "services/host_activity.h"
#include "services/service.h"
#include "services/store.h"

namespace mirvo {
namespace {

/// The store's country, kept from its first report on.
const Stored<std::string> kCity{UserData::kTable, "city"};

}  // namespace

// `AndroidManager::Start` uses `GoogleIAP::Instance` untested on Android, so this hook has to have
// made the component by then.
MIRVO_STARTUP_HOOK(GoogleIAP, Init);
MIRVO_COMPONENT(GoogleIAP);

void GoogleIAP::Init() { CreateKept<GoogleIAP>("GoogleIAP"); }

void GoogleIAP::Describe(Schema& schema) {
  MIRVO_HANDLERS(JavaCallPaySuccess, JavaCallPayFailed, JavaCallPayCanceled, JavaCallVerifityPurchase,
                 JavaCallConsumePurchase, JavaCallQueryPurchases, JavaCallGetCountry);
}

void GoogleIAP::InitGoogleIAP(const std::vector<std::string>& productIds, bool debug) {
  if (debug) {
    std::string lines;
    for (const std::string& id : productIds) lines += id + "\n";
    Logger::Info("KorvelSDKMgr::InitPurchase(): {}{}", lines, debug);
  }
  if (Application::RunningPlatform() != Platform::Android) return;

  auto& store = Service<AndroidStore>();
  store.TestFun();
  // Set before the query at the end, which does nothing while this pointer is null.
  JavaPurchase = &store;
  JavaPurchase->InitIAP(Service<HostActivity>(), productIds, debug);
  Logger::Info("GoogleIAP: {} has started with {} products", AndroidStore::kClassName, productIds.size());
  // What an earlier run bought and did not see through is delivered now.
  JavaCallQueryPurchases({});
}

void GoogleIAP::Pay(std::string_view productId) {
  if (JavaPurchase) JavaPurchase->Pay(productId);
  // Failures and cancellations are passed on under this id, since their own text is only logged.
  strPayingSKU = productId;
}

void GoogleIAP::OnApplicationFocus(bool focused) {
  if (focused) JavaCallQueryPurchases({});
}

void GoogleIAP::JavaCallPaySuccess(std::string_view text) {
  Logger::Info("GoogleIAP::JavaCallPaySuccess(): msg:{}", text);
}

void GoogleIAP::JavaCallPayFailed(std::string_view text) {
  Logger::Info("GoogleIAP::JavaCallPayFailed(): msg:{}", text);
  AndroidManager::onPurchaseFail(strPayingSKU);
}

void GoogleIAP::JavaCallPayCanceled(std::string_view text) {
  Logger::Info("GoogleIAP::JavaCallPayCanceled(): msg:{}", text);
  AndroidManager::onPurchaseFail(strPayingSKU);
}

void GoogleIAP::JavaCallVerifityPurchase(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, '\t');
  // Fields past the third are ignored; with fewer, no verification is asked for.
  if (parts.size() < 3) return Logger::Error("GoogleIAP::JavaCallVerifityPurchase(): 验证参数有误!");
  const std::string_view productId = parts[0], token = parts[1], payload = parts[2];
  // The token and the payload prove a purchase, so the log says only that they came.
  Logger::Info("AndroidManager::PaySuccessCallBack()::strSKU  :{}", productId);
  Logger::Info("AndroidManager::PaySuccessCallBack()::strToken  :{}", token.empty() ? "none" : "received");
  Logger::Info("AndroidManager::PaySuccessCallBack()::strPayload  :{}", payload.empty() ? "none" : "received");
  // The answer may come after `text` is gone, so the callback holds its own copy of the token.
  Service<Attribution>().VerifyAndroidPurchase(
      productId, token, payload,
      {this, [this, token = std::string(token)](const VerificationResult& result) { OnVerified(token, result); }});
}

// `result.state` may be empty, which compares unequal to `Passed`, so an answer without a verdict
// counts as a refusal.
void GoogleIAP::OnVerified(const std::string& purchaseToken, const VerificationResult& result) {
  Logger::Info("GoogleIAP: the verification of a purchase has answered");
  Logger::Info("Message: {}", result.message);
  Logger::Info("Status code: {}", result.statusCode);
  Logger::Info("Verification state: {}", result.state ? EnumName(*result.state) : "none");
  // Anything but a pass leaves the purchase at the store, not granted.
  if (result.state == VerificationState::Passed && JavaPurchase) JavaPurchase->CShareCallQueryPurchases(purchaseToken);
}

void GoogleIAP::JavaCallConsumePurchase(std::string_view text) {
  Logger::Info("GoogleIAP::JavaCallConsumePurchase(): {}", text);
  // The text goes on whole, and `Grant` splits it at the tab into product id and order id. When
  // the disk refuses the grant this call throws; catching that here would hide from the store that
  // the purchase was not taken.
  AndroidManager::onPurchaseSuccess(text);
}

void GoogleIAP::JavaCallQueryPurchases(std::string_view /*text*/) {
  Logger::Info("GoogleIAP::JavaCallQueryPurchases()");
  if (JavaPurchase) JavaPurchase->QueryPurchases();
}

void GoogleIAP::JavaCallGetCountry(std::string_view text) {
  // An empty report leaves the record empty for a later one to fill; after "DE", a report of "FR"
  // changes nothing.
  if (kCity.Get().empty()) kCity.Set(std::string(text));
}

}  // namespace mirvo
