// The stores, as the game reaches them: the store class of the Android host application, the iOS side's store, and
// the store that stands in where a platform has none. They answer with messages to the game's kept objects,
// "GoogleIAP", "IOSManager" and "AndroidManager" (`Application::SendMessage`, several values joined by tabs), and keep
// a purchase until the game has taken the message that grants it, so that one cut off by the end of a run, or that the
// game could not save, is told again.
//
// The local ones sell every product for nothing: a sheet says so and asks the player to buy or cancel. They keep their
// purchases in "Services/store.json" in the data folder, with the tokens and receipts they issued, which the local
// attribution service checks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

class HostActivity;

/// The Android host's store class. Its messages: `JavaCallGetCountry` (the store's country) once it has started;
/// `JavaCallPaySuccess`, `JavaCallPayFailed` or `JavaCallPayCanceled` (free texts) for a payment;
/// `JavaCallVerifityPurchase` (product id, purchase token, payload) for each purchase bought or found, to be verified;
/// and `JavaCallConsumePurchase` (product id, order id) once a verified one is consumed.
class AndroidStore {
 public:
  /// What the Android host application calls the class.
  static constexpr std::string_view kClassName = "com.korvel.korvelsdk.GoogleIAP";

  static std::unique_ptr<AndroidStore> MakeLocal();
  virtual ~AndroidStore() = default;

  /// The class's own check that it is there, made once before its object is taken.
  virtual void TestFun() = 0;
  /// Starts billing for these products. Nothing else works before.
  virtual void InitIAP(HostActivity& activity, const std::vector<std::string>& productIds, bool debug) = 0;
  virtual void Pay(std::string_view productId) = 0;
  /// Looks for the purchases that the store holds and tells each again.
  virtual void QueryPurchases() = 0;
  /// The purchase with this token has passed verification: consume it.
  virtual void CShareCallQueryPurchases(std::string_view purchaseToken) = 0;
};

/// The store of a platform that has none of its own, as a desktop or the editor: it sells what it is asked for at once,
/// without a word to the player. Its message: `StorePurchaseMade` (product id, order id) for each purchase, to be
/// granted.
class SimulatedStore {
 public:
  static std::unique_ptr<SimulatedStore> MakeLocal();
  virtual ~SimulatedStore() = default;

  virtual void Sell(std::string_view productId) = 0;
  /// Tells again each purchase that it still holds and has not told in this run: at start, and whenever the game asks.
  virtual void QueryPurchases() = 0;
};

/// The iOS side's store. Its messages: `BuyProcuctPurchasingCallBack` (product id) when a purchase starts; for one
/// bought, `PaySuccessReport` (receipt, transaction id, product id) and then `BuyProcuctSucessCallBack` (product id);
/// `BuyProcuctFailedCallBack` (free text) for one that failed, was cancelled or was cut off.
class IosStore {
 public:
  static std::unique_ptr<IosStore> MakeLocal();
  virtual ~IosStore() = default;

  /// Starts watching the store, once a run: a purchase bought and not yet finished is told again, and one cut off
  /// before it was bought is told as failed.
  virtual void Observe() = 0;
  virtual void Buy(std::string_view productId) = 0;
};

}  // namespace mirvo
