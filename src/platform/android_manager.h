// The bridge to the Android side of the application, and the one road of every purchase. On every platform it starts
// the services that need starting.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "framework/language/game_text.h"
#include "platform/shop_type.h"

namespace mirvo {

class AndroidManager : public Component {
 public:
  static inline Ref<AndroidManager> Instance;
  /// What the player is told, under why, of a purchase whose grant the disk refused: the store keeps it until then.
  static constexpr GameTextKey kPurchaseWaits = GameTextKey::Records_purchaseWaits;
  /// The same of a purchase that is not begun, since nothing can be saved in this run, or since its start could not.
  static constexpr GameTextKey kNoPurchases = GameTextKey::Records_noPurchases;
  static constexpr GameTextKey kNotBought = GameTextKey::Records_notBought;

  /// Where the last purchase was started.
  ShopType type = ShopType::MainShop;

  /// Starts buying a product: from the Android store, the iPhone's, or elsewhere from a simulated one that always
  /// sells. What it grants arrives later through `onPurchaseSuccess`, or nothing does. Nothing is sold while nothing
  /// can be saved, which the player is told. Each store keeps what it sold until its grant is saved.
  static void Pay(std::string_view productId, ShopType shopType);

  /// Grants the row of the shop that the product id names. `order` is the product id, and after a tab the store's
  /// order id, which makes a second delivery of the same order grant nothing. A grant that the disk refuses is told to
  /// the player, and throws, so that the store keeps the purchase.
  static void onPurchaseSuccess(std::string_view order);
  /// The same, with the writes of `alongside` in the grant's save, made also when the order was granted before. When
  /// the disk refuses it, the player's button tries again with `retry`.
  static void Grant(std::string_view order, const std::function<void()>& alongside, Callback<> retry);
  static void onPurchaseFail(std::string_view productId);
  static void onPurchaseError(std::string_view productId);
  static void onSetupFail(std::string_view /*text*/) {}
  static void onSetupSuccess(std::string_view /*text*/) {}

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  Routine SimulatePurchase(std::string productId);
  /// The simulated store's message of a purchase (product id, order id). A grant that the disk refuses leaves the
  /// purchase with the store, and Try Again has the store tell it again.
  void StorePurchaseMade(std::string_view order);
};

}  // namespace mirvo
