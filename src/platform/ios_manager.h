// The game's side of the iPhone's host application: the iOS store's purchases, their receipts and restores, and the
// player's answer to tracking. A purchase is in progress from `Pay` until the iOS side reports it bought, restored or
// failed; that state is stored, so that a purchase that the iOS side delivers again after the game was cut off is
// still granted, and only once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "framework/records/stored.h"

namespace mirvo {

struct VerificationResult;

class IOSManager : public Component {
 public:
  static inline Ref<IOSManager> Instance;

  /// Product texts that the iOS side sent. Nothing reads them.
  std::vector<std::string> productInfo;
  /// The product of the last receipt sent for verification.
  std::string strVerifiSKU;

  /// Whether a purchase is in progress, and its product, which stays after it ends. Both are records, which outlast a
  /// kill.
  static const Stored<bool> isPay;
  static const Stored<std::string> playSkuID;

  /// Ignored while another purchase is in progress.
  static void Pay(std::string_view productId);

  /// Where the system would ask for a review. Does nothing.
  static void GoToCommnet() {}
  /// The settings window's restore button. The host has no such request, so it does nothing.
  static void RequestRestore() {}

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override;

  // The iOS side's messages.
  void IOSToU(std::string_view text);
  void ShowProductList(std::string_view text);
  void ProvideContent(std::string_view text);
  void BuyProcuctPurchasingCallBack(std::string_view text);
  void BuyProcuctSucessCallBack(std::string_view text);
  void BuyProcuctFailedCallBack(std::string_view text);
  void PaySuccessReport(std::string_view text);
  void Restore(std::string_view text);
  void OCCallIDFA(std::string_view text);

  void VerificationInfoDelegate(const VerificationResult& result);
  /// Grants the purchase in progress, in the same save as its end.
  void GrantPurchaseInProgress();
};

}  // namespace mirvo
