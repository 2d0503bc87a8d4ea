// The bridge to the Android side of the application, and the one road of every purchase. On every platform it starts
// the services that need starting.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "platform/shop_type.h"

namespace mirvo {

class AndroidManager : public Component {
 public:
  static inline Ref<AndroidManager> Instance;

  /// Where the last purchase was started.
  ShopType type = ShopType::MainShop;

  /// Starts buying a product: from the Android store, the iPhone's, or elsewhere from a simulated one that always
  /// sells. What it grants arrives later through `onPurchaseSuccess`, or nothing does.
  static void Pay(std::string_view productId, ShopType shopType);

  /// Grants the row of the shop that the product id names. `order` is the product id, and after a tab the store's
  /// order id, which makes a second delivery of the same order grant nothing.
  static void onPurchaseSuccess(std::string_view order);
  static void onPurchaseFail(std::string_view productId);
  static void onPurchaseError(std::string_view productId);
  static void onSetupFail(std::string_view /*text*/) {}
  static void onSetupSuccess(std::string_view /*text*/) {}

 private:
  void Awake() override { Instance = this; }
  void Start() override;
  Routine SimulatePurchase(std::string productId);
};

}  // namespace mirvo
