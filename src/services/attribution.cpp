#include "services/attribution.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "services/event_file.h"
#include "services/local_host.h"
#include "services/store_ledger.h"

namespace mirvo {
namespace {

constexpr int kStatusOk = 200;
constexpr int kStatusRejected = 406;

void Answer(bool issued, Callback<const VerificationResult&> answer) {
  VerificationResult result{.message = issued ? "The purchase is genuine" : "No store issued this purchase",
                            .statusCode = issued ? kStatusOk : kStatusRejected,
                            .state = issued ? VerificationState::Passed : VerificationState::Failed};
  AfterMessages([result = std::move(result), answer = std::move(answer)] { answer(result); });
}

/// Widened as it is, a price of 4.99 would be written as 4.989999771118164.
double ToWholeCents(float amount) { return std::round(amount * 100.0) / 100; }

class LocalAttribution final : public Attribution {
 public:
  void Track(std::string_view token, const std::optional<Revenue>& revenue) override {
    nlohmann::json event{{"token", token}};
    if (revenue) event.update({{"revenue", ToWholeCents(revenue->amount)}, {"currency", revenue->currency}});
    file_.Append(std::move(event));
  }

  void VerifyAndroidPurchase(std::string_view productId, std::string_view purchaseToken, std::string_view payload,
                             Callback<const VerificationResult&> answer) override {
    Answer(StoreLedger::IssuedAndroid(productId, purchaseToken, payload), std::move(answer));
  }

  void VerifyIosPurchase(std::string_view receipt, std::string_view transactionId, std::string_view productId,
                         Callback<const VerificationResult&> answer) override {
    Answer(StoreLedger::IssuedIos(receipt, transactionId, productId), std::move(answer));
  }

 private:
  EventFile file_{"attribution"};
};

}  // namespace

std::unique_ptr<Attribution> Attribution::MakeLocal() { return std::make_unique<LocalAttribution>(); }

}  // namespace mirvo
