// The game's side of the Android host's store: it starts the store with the products of the shop, asks it for a
// purchase, has each purchase that the store reports verified, and lets the store consume a verified one, which the
// store then reports as consumed for the grant. A purchase that is not consumed stays at the store, and is looked for
// again at start and whenever the game regains focus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace mirvo {

class AndroidStore;
struct VerificationResult;

class GoogleIAP : public Component {
 public:
  static inline Ref<GoogleIAP> Instance;

  /// The start-up hook.
  static void Init();

  /// Once, on Android, with the store ids of the shop's rows. `debug` lists them in the log.
  void InitGoogleIAP(const std::vector<std::string>& productIds, bool debug);
  void Pay(std::string_view productId);
  /// Has the store tell again each purchase that it still holds, as at start.
  void LookForPurchases() { JavaCallQueryPurchases({}); }

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void OnApplicationFocus(bool focused) override;

  // The store's messages.
  void JavaCallPaySuccess(std::string_view text);
  void JavaCallPayFailed(std::string_view text);
  void JavaCallPayCanceled(std::string_view text);
  void JavaCallVerifityPurchase(std::string_view text);
  void JavaCallConsumePurchase(std::string_view text);
  void JavaCallQueryPurchases(std::string_view text);
  void JavaCallGetCountry(std::string_view text);

  /// Each verification carries the token of its own purchase, since several may be under way.
  void OnVerified(const std::string& purchaseToken, const VerificationResult& result);

  /// The run's store, once started; every call to the store waits for it. It outlives this component.
  AndroidStore* JavaPurchase = nullptr;
  /// The product of the last pay request.
  std::string strPayingSKU;
};

}  // namespace mirvo
