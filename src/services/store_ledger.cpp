/*
 * Keeps the local stores' purchases as one JSON list, read whole by each query and written whole
 * by `Save`, with no copy held in memory. The two checks answer from that file, so a purchase
 * stops being recognised once a store has erased its entry.
 */
#include "services/store_ledger.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/application.h"
#include "engine/core/files.h"
#include "engine/core/logger.h"

namespace mirvo {
namespace {

std::string Path() { return fmt::format("{}/Services/store.json", Application::ThisDevice().dataFolder); }

}  // namespace

// The field names are the keys in the file. A missing key takes the field's default, but a value
// of the wrong type makes `Load` drop the whole list.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LedgerPurchase, store, productId, orderId, token, payload,
                                                transactionId, receipt, consumed, asking)

std::vector<LedgerPurchase> StoreLedger::Load() {
  const std::optional<std::string> text = Files::Read(Path());
  if (!text) return {};
  try {
    return nlohmann::json::parse(*text).at("purchases").get<std::vector<LedgerPurchase>>();
  } catch (const nlohmann::json::exception& error) {
    Logger::Error("The local store's purchases in {} are damaged, and are dropped: {}", Path(), error.what());
    return {};
  }
}

void StoreLedger::Save(const std::vector<LedgerPurchase>& purchases) {
  Files::Replace(Path(), nlohmann::json{{"purchases", purchases}}.dump(2));
}

std::string StoreLedger::NewSecret(int digits) {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::random_device device;
  // Both bounds are included, so this draws 0 to 15. Each digit stands for 4 bits: 16 digits make
  // 64.
  std::uniform_int_distribution<std::size_t> draw(0, kDigits.size() - 1);
  std::string secret;
  for (int index = 0; index < digits; ++index) secret += kDigits[draw(device)];
  return secret;
}

bool StoreLedger::IssuedAndroid(std::string_view productId, std::string_view token, std::string_view payload) {
  return std::ranges::any_of(Load(), [&](const LedgerPurchase& purchase) {
    // A consumed purchase still counts while its entry remains.
    return purchase.store == "android" && !token.empty() && purchase.token == token &&
           purchase.productId == productId && purchase.payload == payload;
  });
}

bool StoreLedger::IssuedIos(std::string_view receipt, std::string_view transactionId, std::string_view productId) {
  return std::ranges::any_of(Load(), [&](const LedgerPurchase& purchase) {
    // While `asking` is set, the receipt and transaction id have not been issued yet.
    return purchase.store == "ios" && !purchase.asking && !receipt.empty() && purchase.receipt == receipt &&
           purchase.transactionId == transactionId && purchase.productId == productId;
  });
}

}  // namespace mirvo
