// What the local stores have sold and not yet let go of, in "Services/store.json" in the data folder. The local
// attribution service reads it to verify that a purchase is one that they issued.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirvo {

struct LedgerPurchase {
  /// "android", "ios" or "simulated".
  std::string store;
  std::string productId;
  /// Android: the order id, the purchase token and the payload. Simulated: the order id.
  std::string orderId, token, payload;
  /// iOS: the transaction id and the receipt.
  std::string transactionId, receipt;
  /// Android: consumed, and its last message on the way to the game.
  bool consumed = false;
  /// iOS: the sheet was open and nothing was decided yet.
  bool asking = false;
};

class StoreLedger {
 public:
  /// Empty when there is no file. A damaged one is logged and taken as empty.
  static std::vector<LedgerPurchase> Load();
  /// Safe against a kill: the file holds either the old purchases or these.
  static void Save(const std::vector<LedgerPurchase>& purchases);

  /// A random text of hexadecimal digits, for ids and tokens that no one can guess.
  static std::string NewSecret(int digits);

  static bool IssuedAndroid(std::string_view productId, std::string_view token, std::string_view payload);
  static bool IssuedIos(std::string_view receipt, std::string_view transactionId, std::string_view productId);
};

}  // namespace mirvo
