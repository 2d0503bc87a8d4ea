// The attribution service, which credits a player's milestones to the campaign that brought the install. It knows an
// event only by the token that it issued for it. The local one writes the events to the `EventFile` "attribution".
//
// It also verifies the stores' purchases, and answers on the main thread in a later frame. The local one passes only
// what the local stores issued and still hold.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/enum.h"

namespace mirvo {

MIRVO_ENUM(VerificationState, Passed, Failed, Unknown, NotVerified);

struct VerificationResult {
  std::string message;
  int statusCode = 0;
  /// None when the service could not tell.
  std::optional<VerificationState> state;
};

class Attribution {
 public:
  struct Revenue {
    float amount;
    std::string currency;
  };

  static std::unique_ptr<Attribution> MakeLocal();
  virtual ~Attribution() = default;

  virtual void Track(std::string_view token, const std::optional<Revenue>& revenue) = 0;

  virtual void VerifyAndroidPurchase(std::string_view productId, std::string_view purchaseToken,
                                     std::string_view payload, Callback<const VerificationResult&> answer) = 0;
  virtual void VerifyIosPurchase(std::string_view receipt, std::string_view transactionId, std::string_view productId,
                                 Callback<const VerificationResult&> answer) = 0;
};

}  // namespace mirvo
