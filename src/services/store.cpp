/*
 * Sells products on the local machine for three kinds of store, which answer the game through
 * `Application::SendMessage`. A sale is written to the shared ledger file before it is told, so a
 * run that ends in between leaves it to be found again. The message that settles a purchase
 * carries a callback, which erases the entry when the game has taken it. Android has a step more:
 * a bought entry is sent for verification and waits until its token comes back to be consumed.
 */
#include "services/store.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "engine/application.h"
#include "engine/assets/template.h"
#include "engine/core/logger.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "services/host_activity.h"
#include "services/stand_in_sheet.h"
#include "services/store_ledger.h"

namespace mirvo {
namespace {

// Saved with each purchase. `StoreLedger` spells out "android" and "ios" itself when it checks
// one, so a change here needs one there, and entries already on disk would no longer match.
constexpr const char* kAndroid = "android";
constexpr const char* kIos = "ios";
constexpr const char* kSimulated = "simulated";

/// Asks the player whether to buy one product.
class StoreSheet final : public StandInSheet {
 public:
  void Ask(std::string_view productId, Callback<bool> decided) {
    decided_ = std::move(decided);
    product_->SetText(std::string(productId));
    SlideIn(sheet_);
  }

  void Describe(Schema& schema) override {
    MIRVO_FIELDS(sheet_, product_);
    MIRVO_HANDLERS(OnClickBuy, OnClickCancel);
  }

 private:
  void OnClickBuy() { Decide(true); }
  void OnClickCancel() override { Decide(false); }

  void Decide(bool bought) {
    if (!decided_) return;
    object->SetActive(false);
    object->Destroy();
    // The member is emptied before the callback runs, so a decision reached from inside it is
    // ignored by the check above.
    std::exchange(decided_, nullptr)(bought);
  }

  Ref<Object> sheet_;
  Ref<Text> product_;
  Callback<bool> decided_;
};

/// The country of the machine's locale, as "GB" of "en_GB.UTF-8".
std::string LocaleCountry() {
  // The first variable that is set and not empty decides, even when it names no country: with
  // LC_ALL as "C" and LANG as "en_GB.UTF-8" the answer is "US".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string_view locale(value);
    const std::size_t underscore = locale.find('_');
    // In "en_GB.UTF-8" the underscore is at 2, so the text needs at least 5 characters to hold
    // both letters of the country.
    if (underscore == std::string_view::npos || locale.size() < underscore + 3) return "US";
    const std::string_view country = locale.substr(underscore + 1, 2);
    if (!std::ranges::all_of(country, [](char letter) { return letter >= 'A' && letter <= 'Z'; })) return "US";
    return std::string(country);
  }
  return "US";
}

/// What both local stores share: the sheet, and the ledger of what they have sold.
class LocalStoreBase {
 protected:
  bool IsAsking() const { return bool(sheet_); }

  void AskToBuy(std::string_view productId, std::function<void(bool)> decided) {
    sheet_ = Spawn("Services/StoreSheet")->Get<StoreSheet>();
    sheet_->Ask(productId, Unowned([decided = std::move(decided)](bool bought) { decided(bought); }));
  }

  /// Changes the purchase that `matches` picks out, and keeps the change.
  template <class Matches, class Change>
  static bool Update(Matches matches, Change change) {
    // Read afresh from disk for each change, because `Save` writes the whole file, the other
    // stores' entries included.
    std::vector<LedgerPurchase> purchases = StoreLedger::Load();
    const auto found = std::ranges::find_if(purchases, matches);
    if (found == purchases.end()) return false;
    change(*found);
    StoreLedger::Save(purchases);
    return true;
  }

  static void Add(const LedgerPurchase& purchase) {
    std::vector<LedgerPurchase> purchases = StoreLedger::Load();
    purchases.push_back(purchase);
    StoreLedger::Save(purchases);
  }

  /// What lets go of the purchase that `matches` picks out once the game has taken the message about it. One that
  /// the game could not take, as when its disk refused the grant, is kept to be told again.
  template <class Matches>
  static std::function<void(bool)> ForgetOnceTaken(Matches matches) {
    return [matches](bool taken) {
      if (!taken) return;
      // Loaded when the answer comes, not when the message was sent, so purchases added in the
      // meantime are kept. `matches` must therefore own the values it compares with.
      std::vector<LedgerPurchase> purchases = StoreLedger::Load();
      if (std::erase_if(purchases, matches) > 0) StoreLedger::Save(purchases);
    };
  }

  /// Tells the game of a purchase that the store holds until the game has taken the message; `key` names it among
  /// those told in this run, which a look for what the store holds does not tell again. One that the game did not take
  /// is told again at the next look.
  template <class Matches>
  void TellHeld(const std::string& object, const std::string& message, const std::string& text, const std::string& key,
                Matches matches) {
    // Marked before sending, so that a refusal that came back during the call would still find the
    // key to erase.
    told_.insert(key);
    const auto forget = ForgetOnceTaken(matches);
    // The callback uses `this`, so the store must live until the answer has come.
    Application::SendMessage(object, message, text, [this, forget, key](bool taken) {
      if (!taken) told_.erase(key);
      forget(taken);
    });
  }

  bool IsTold(const std::string& key) const { return told_.contains(key); }

 private:
  Ref<StoreSheet> sheet_;
  /// Held, and told to the game in this run.
  std::set<std::string> told_;
};

class LocalAndroidStore final : public AndroidStore, LocalStoreBase {
 public:
  void TestFun() override { Logger::Info("The local store class is there"); }

  // Must precede `Pay`, which refuses every product while `products_` is empty. A later call
  // replaces the list.
  void InitIAP(HostActivity& /*activity*/, const std::vector<std::string>& productIds, bool /*debug*/) override {
    products_ = productIds;
    Tell("JavaCallGetCountry", LocaleCountry());
  }

  void Pay(std::string_view productId) override {
    if (std::ranges::find(products_, productId) == products_.end()) {
      return Tell("JavaCallPayFailed", fmt::format("The store does not sell \"{}\"", productId));
    }
    if (IsAsking()) return Tell("JavaCallPayFailed", "Another purchase is under way");
    // The id is copied, since the player decides after `Pay` has returned, when the view may no
    // longer be valid.
    AskToBuy(productId, [productId = std::string(productId)](bool bought) {
      if (!bought) return Tell("JavaCallPayCanceled", "The player cancelled");
      const LedgerPurchase purchase{.store = kAndroid,
                                    .productId = productId,
                                    .orderId = "ORDER." + StoreLedger::NewSecret(16),
                                    .token = StoreLedger::NewSecret(40),
                                    .payload = StoreLedger::NewSecret(12)};
      // Written before any message, but only once the player has agreed: a run that ends with the
      // sheet open leaves no entry.
      Add(purchase);
      Tell("JavaCallPaySuccess", "Paid");
      TellToVerify(purchase);
    });
  }

  void QueryPurchases() override {
    for (const LedgerPurchase& purchase : StoreLedger::Load()) {
      // An unconsumed purchase gets no mark in `told_`, so every call sends it for verification
      // again. A consumed one is skipped once told, unless the game refused the message.
      if (purchase.store != kAndroid || IsTold(purchase.token)) continue;
      if (purchase.consumed) {
        TellConsumed(purchase);
      } else {
        TellToVerify(purchase);
      }
    }
  }

  // Despite its name, this consumes the purchase. The flag is saved before the message goes out,
  // so if the run ends there, `QueryPurchases` tells the consumption and doesn't ask for another
  // verification. A repeated token matches nothing and brings no message.
  void CShareCallQueryPurchases(std::string_view purchaseToken) override {
    LedgerPurchase consumed;
    const bool found = Update(
        [&](const LedgerPurchase& purchase) {
          return purchase.store == kAndroid && purchase.token == purchaseToken && !purchase.consumed;
        },
        [&](LedgerPurchase& purchase) {
          purchase.consumed = true;
          consumed = purchase;
        });
    if (!found) return Logger::Info("The local store has no purchase of that token to consume");
    TellConsumed(consumed);
  }

 private:
  static void Tell(std::string_view message, std::string text, std::function<void(bool)> taken = {}) {
    Application::SendMessage("GoogleIAP", std::string(message), std::move(text), std::move(taken));
  }

  // Sent without a callback: being taken doesn't release the purchase, which stays in the ledger
  // until its consume message is taken.
  static void TellToVerify(const LedgerPurchase& purchase) {
    Tell("JavaCallVerifityPurchase", fmt::format("{}\t{}\t{}", purchase.productId, purchase.token, purchase.payload));
  }

  void TellConsumed(const LedgerPurchase& purchase) {
    TellHeld("GoogleIAP", "JavaCallConsumePurchase", purchase.productId + "\t" + purchase.orderId, purchase.token,
             [token = purchase.token](const LedgerPurchase& each) { return each.token == token; });
  }

  std::vector<std::string> products_;
};

class LocalSimulatedStore final : public SimulatedStore, LocalStoreBase {
 public:
  void Sell(std::string_view productId) override {
    const LedgerPurchase purchase{
        .store = kSimulated, .productId = std::string(productId), .orderId = "ORDER." + StoreLedger::NewSecret(16)};
    Add(purchase);
    TellMade(purchase);
  }

  void QueryPurchases() override {
    for (const LedgerPurchase& purchase : StoreLedger::Load()) {
      if (purchase.store == kSimulated && !IsTold(purchase.orderId)) TellMade(purchase);
    }
  }

 private:
  // The order id serves both as the mark in `told_` and to pick out the entry, since no token is
  // issued here.
  void TellMade(const LedgerPurchase& purchase) {
    TellHeld(
        "AndroidManager", "StorePurchaseMade", purchase.productId + "\t" + purchase.orderId, purchase.orderId,
        [id = purchase.orderId](const LedgerPurchase& each) { return each.store == kSimulated && each.orderId == id; });
  }
};

// Unlike the Android store, it writes its entry before the player decides, with `asking` set, and
// a decision to buy changes that entry.
class LocalIosStore final : public IosStore, LocalStoreBase {
 public:
  // There is no `IsTold` check, so a second call in a run would repeat messages not yet answered
  // and report a purchase whose sheet is still open as cut off.
  void Observe() override {
    for (const LedgerPurchase& purchase : StoreLedger::Load()) {
      if (purchase.store != kIos) continue;
      if (purchase.asking) {
        Tell("BuyProcuctFailedCallBack", "The purchase was cut off", ForgetOnceTaken(Asking));
      } else {
        TellBought(purchase);
      }
    }
  }

  void Buy(std::string_view productId) override {
    if (productId.empty()) return Tell("BuyProcuctFailedCallBack", "No such product");
    if (IsAsking()) return Tell("BuyProcuctFailedCallBack", "Another purchase is under way");
    // Kept while the sheet is open, so that a purchase cut off there is told as failed in the next run.
    Add({.store = kIos, .productId = std::string(productId), .asking = true});
    Tell("BuyProcuctPurchasingCallBack", std::string(productId));
    AskToBuy(productId, [](bool bought) {
      // The entry stays `asking` after a cancel, so if the game doesn't take this message, the
      // next run's `Observe` tells the failure again.
      if (!bought) return Tell("BuyProcuctFailedCallBack", "The player cancelled", ForgetOnceTaken(Asking));
      LedgerPurchase made;
      // Clearing `asking` and issuing the id and receipt go into one save, so the file never shows
      // this purchase as bought without them.
      Update(Asking, [&](LedgerPurchase& purchase) {
        purchase.asking = false;
        purchase.transactionId = StoreLedger::NewSecret(16);
        purchase.receipt = StoreLedger::NewSecret(64);
        made = purchase;
      });
      TellBought(made);
    });
  }

 private:
  static bool Asking(const LedgerPurchase& purchase) { return purchase.store == kIos && purchase.asking; }

  static void Tell(std::string_view message, std::string text, std::function<void(bool)> taken = {}) {
    Application::SendMessage("IOSManager", std::string(message), std::move(text), std::move(taken));
  }

  /// Finished once the game has taken it, and otherwise told again in the next run.
  static void TellBought(const LedgerPurchase& purchase) {
    // Has no callback of its own. The answer to the message after it lets go of the purchase, and
    // if that one isn't taken, the next run sends both again.
    Tell("PaySuccessReport", fmt::format("{}\t{}\t{}", purchase.receipt, purchase.transactionId, purchase.productId));
    Tell("BuyProcuctSucessCallBack", purchase.productId,
         ForgetOnceTaken([id = purchase.transactionId](const LedgerPurchase& each) {
           return each.store == kIos && each.transactionId == id;
         }));
  }
};

}  // namespace

MIRVO_COMPONENT(StoreSheet);

std::unique_ptr<AndroidStore> AndroidStore::MakeLocal() { return std::make_unique<LocalAndroidStore>(); }
std::unique_ptr<IosStore> IosStore::MakeLocal() { return std::make_unique<LocalIosStore>(); }
std::unique_ptr<SimulatedStore> SimulatedStore::MakeLocal() { return std::make_unique<LocalSimulatedStore>(); }

}  // namespace mirvo
