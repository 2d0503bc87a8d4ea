// The grant of a purchase: whatever store it came from, it ends here. Everything that it stores is one save, with the
// order that it grants, so that neither a second delivery of the order nor a kill at any moment grants it twice or
// loses it. Paid gold is stored as a debt in that save and paid as it lands.
#include <optional>
#include <system_error>

#include "engine/application.h"
#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "framework/app/application_manager.h"
#include "framework/records/record_manager.h"
#include "framework/records/stored.h"
#include "framework/ui/not_saved_window.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/level_scene_activity.h"
#include "hub/level_scene_fx.h"
#include "hub/windows/shop_loading_window.h"
#include "meta/events/jinzhu_windows.h"
#include "meta/offers/offer_windows.h"
#include "meta/shop/game_shop_window.h"
#include "meta/shop/purchase_window.h"
#include "platform/adjust_sdk_mgr.h"
#include "platform/aliyun_log.h"
#include "platform/analytics_events.h"
#include "platform/android_manager.h"
#include "platform/google_iap.h"
#include "profile/user_data.h"
#include "profile/user_purchase_data.h"
#include "services/service.h"
#include "services/social_network.h"

namespace mirvo {
namespace {

using Column = ConfigGameShopType;
using Row = ConfigGameShopKey;

const StoredFamily<bool> kFirstOfDay{UserData::kTable, "IAP_User", true};
const Stored<bool> kFirstEver{UserData::kTable, "FirstpayLevel", true};
const Stored<bool> kFirstPurchaseBought{UserData::kTable, "FirstPurchaseBonusBuy", false};
const Stored<std::int64_t> kSpecialOfferFrom{UserData::kTable, "CanShow2GifTime", 0};
const Stored<int> kShopBuyCount{UserData::kTable, "ShopBuyCount", 0};
/// The orders and transactions already granted, each under its store's id.
const StoredFamily<bool> kGranted{"UserPurchaseData", "Granted_", false};

constexpr float kBigPurchase = 10;
constexpr std::int64_t kSpecialOfferDelay = 86400;

struct RowEvents {
  Row row{};
  std::optional<EMEventID> attribution;
  std::optional<Firebase_EventName> analytics;
};

constexpr RowEvents kRowEvents[] = {
    {Row::shop1, EMEventID::IAP_StarterPackage, Firebase_EventName::IAP_starter_pack},
    {Row::shop2, EMEventID::IAP_ProPackage, Firebase_EventName::IAP_pro_pack},
    {Row::shop3, EMEventID::IAP_MasterPackage, Firebase_EventName::IAP_master_pack},
    {Row::shop4, EMEventID::IAP_SuperPackage, Firebase_EventName::IAP_super_pack},
    {Row::shop5, EMEventID::IAP_MegaPackage, Firebase_EventName::IAP_mega_pack},
    {Row::shop6, EMEventID::IAP_LegendaryPackage, Firebase_EventName::IAP_legendary_pack},
    {Row::gold1, EMEventID::IAP_gold1, Firebase_EventName::IAP_gold_1},
    {Row::gold2, EMEventID::IAP_gold2, Firebase_EventName::IAP_gold_2},
    {Row::gold3, EMEventID::IAP_gold3, Firebase_EventName::IAP_gold_3},
    {Row::gold4, EMEventID::IAP_gold4, Firebase_EventName::IAP_gold_4},
    {Row::gold5, EMEventID::IAP_gold5, Firebase_EventName::IAP_gold_5},
    {Row::gold6, EMEventID::IAP_gold6, Firebase_EventName::IAP_gold_6},
    {Row::PiggyBank, EMEventID::IAP_Piggybank, Firebase_EventName::IAP_piggybank},
    {Row::SpecialOffer, std::nullopt, Firebase_EventName::IAP_SpecialOffer},
    {Row::FirstPurchase, std::nullopt, Firebase_EventName::IAP_1stPurchase},
};

const std::string& Cell(Row row, Column column) {
  return DataConfigGameShop::Instance->GetContentByKeyAndType(row, column);
}

/// The last row that sells the product, by the id of this platform's store; `gold1` for an id that none sells.
Row RowOf(std::string_view productId) {
  const Column column = ProductIdColumn();
  std::optional<Row> found;
  for (int index = 0; index < EnumCount<Row>(); ++index) {
    if (Cell(static_cast<Row>(index), column) == productId) found = static_cast<Row>(index);
  }
  if (found) return *found;
  Logger::Error("AndroidManager: no row of the shop sells \"{}\", so it grants {}", productId, EnumName(Row::gold1));
  return Row::gold1;
}

float PriceOf(Row row) { return std::stof(ReplaceAll(Cell(row, Column::Price), "$", "")); }

bool IsInLevel() { return ApplicationManager::SceneName() == ApplicationManager::GameScene; }

/// What the grant stored, for what it shows and sends once the save is made.
struct Granted {
  Row row{};
  float price = 0;
  bool firstOfDay = false, firstEver = false, countsForBuy3 = false;
  int paidGold = 0;
  int shopBuyCount = 0;
};

Granted Store(Row row, std::string_view productId, std::string_view orderId) {
  UserData& player = *UserData::Instance;
  Granted granted{.row = row, .price = PriceOf(row)};
  if (!orderId.empty()) kGranted.For(orderId).Set(true);

  const Stored<bool> firstOfDay = kFirstOfDay.For(ApplicationManager::GetNowTime_Day());
  granted.firstOfDay = firstOfDay.Get();
  firstOfDay.Set(false);
  granted.firstEver = kFirstEver.Get();
  kFirstEver.Set(false);

  UserPurchaseData::Instance->AddPurchaseNum(granted.price);
  if (granted.price > kBigPurchase) UserPurchaseData::Instance->SetPurchase10Above();
  if (Cell(row, Column::NoAD) == "1") player.SetNoADS();
  if (const int minutes = DataConfigGameShop::Instance->Int(row, Column::LifeTime); minutes != 0) {
    player.AddInfiniteLifeTime(static_cast<float>(minutes));
  }
  for (int booster = 1; booster <= 6; ++booster) {
    const auto column = static_cast<Column>(static_cast<int>(Column::Prop1) + booster - 1);
    if (const int count = DataConfigGameShop::Instance->Int(row, column); count != 0) {
      player.AddUserPropByID(booster, count);
    }
  }
  if (const int lives = DataConfigGameShop::Instance->Int(row, Column::Prop7); lives != 0) {
    player.AddUserLife(lives, "Gift Box");
  }

  const std::string& type = Cell(row, Column::Type);
  if (type == "1" || type == "2" || type == "4" || type == "5") {
    granted.paidGold = DataConfigGameShop::Instance->Int(row, Column::Gold);
  } else if (type == "3") {
    granted.paidGold = player.GetJinzhuGold();
    player.DelJinzhuGold();
    player.SetJinzhuLock();
  }
  player.OwePaidGold(granted.paidGold);

  if (productId == Cell(Row::FirstPurchase, Column::GoogleID) || productId == Cell(Row::FirstPurchase, Column::IosID)) {
    kFirstPurchaseBought.Set(true);
    kSpecialOfferFrom.Set(Clock::UtcMilliseconds() / 1000 + kSpecialOfferDelay);
  }
  granted.countsForBuy3 = Buy3Rewarded1Window::IsCanShowIcon();
  if (granted.countsForBuy3) kShopBuyCount.Add(1);
  granted.shopBuyCount = kShopBuyCount.Get();
  return granted;
}

void SendEvents(const Granted& granted) {
  AdjustSdkMgr& attribution = *AdjustSdkMgr::Instance;
  const int level = UserData::Instance->GetUserSelectLevel();
  if (granted.firstOfDay) attribution.AddAdjustEvent(EMEventID::IAP_User);
  Report(Firebase_EventName::IAP_Event);
  attribution.AddAdjustEvent(EMEventID::IAP_Event, granted.price);
  if (!Application::IsEditor()) {
    Service<SocialNetwork>().LogAppEvent("fb_mobile_purchase", granted.price, {{"fb_currency", "USD"}});
  }
  if (granted.firstEver) Report(Firebase_EventName::Level_firstpay, level);
  if (!LevelScene::Instance) Report(Firebase_EventName::Level_pay, level);
  for (const RowEvents& events : kRowEvents) {
    if (events.row != granted.row) continue;
    if (events.attribution) attribution.AddAdjustEvent(*events.attribution);
    if (events.analytics) Report(*events.analytics);
  }
  if (granted.countsForBuy3) Report(Firebase_EventName::GiftRush_Progress, granted.shopBuyCount);
}

/// Brings the paid gold to the purse: at once behind a thank-you window, or flying in on the hub.
void Deliver(const Granted& granted, ShopType shopType) {
  const std::string& type = Cell(granted.row, Column::Type);
  if (type == "3") {
    UIManager::CloseIfOnTop<JinzhuWindow>();
    // Already on top after an earlier purchase, it takes this one's gold too.
    UIManager::OpenUIWindow<JinzhuEndWindow>();
    return UIManager::GetUI<JinzhuEndWindow>()->SetPaidGold(granted.paidGold);
  }
  const bool atOnce = (type == "1" || type == "2" || type == "5") && (shopType == ShopType::WindowShop || IsInLevel());
  if (!atOnce) return LevelSceneFX::AddPaidGold(granted.paidGold);
  UserData::Instance->PayPaidGold(granted.paidGold);
  UIManager::CloseIfOnTop<GameShopWindow>();
  UIManager::OpenUIWindow<PurchaseWindow>();
}

}  // namespace

void AndroidManager::onPurchaseSuccess(std::string_view order) {
  // Android's store tells again what it still holds, and elsewhere, for an order that no store holds, the grant is
  // made again.
  Callback<> retry;
  if (Application::RunningPlatform() == Platform::Android) {
    retry = Unowned([] {
      if (GoogleIAP::Instance) GoogleIAP::Instance->LookForPurchases();
    });
  } else {
    retry = Unowned([order = std::string(order)] { onPurchaseSuccess(order); });
  }
  Grant(order, {}, std::move(retry));
}

void AndroidManager::Grant(std::string_view order, const std::function<void()>& alongside, Callback<> retry) {
  Logger::Info("AndroidManager::PaySuccessCallBack(): {}", order);
  const std::vector<std::string_view> parts = Split(order, '\t');
  const std::string_view productId = parts[0];
  const std::string_view orderId = parts.size() > 1 ? parts[1] : std::string_view();
  Logger::Info("AndroidManager::PaySuccessCallBack(): [skuID: {}] [OrderID: {}]", productId, orderId);
  UIManager::CloseIfOnTop<ShopLoadingWindow>(UIType::TopBar);

  if (productId.empty()) return Logger::Error("AndroidManager: a purchase without a product grants nothing");
  std::optional<Granted> granted;
  try {
    // The store lets go of what the game has taken, so a grant kept for this run alone would be lost at the next.
    RecordManager::RequireSaving();
    RecordManager::Atomically([&] {
      if (alongside) alongside();
      if (!orderId.empty() && kGranted.For(orderId).Get()) {
        return Logger::Info("AndroidManager: the order {} was granted before", orderId);
      }
      granted = Store(RowOf(productId), productId, orderId);
    });
  } catch (const std::system_error& refusal) {
    NotSavedWindow::Tell(refusal, kPurchaseWaits, std::move(retry));
    // The store hears that the game did not take the purchase, and keeps it to tell again.
    throw;
  }
  if (!granted) return;

  // The goods are kept by now, so what is shown and sent can't show what was not kept.
  Guarded([&] {
    SendEvents(*granted);
    AliyunLog::Instance->PurchaseLog(productId, EMPurchaseState::paymentsuccessful, Cell(granted->row, Column::Price));
    Deliver(*granted, Instance ? Instance->type : ShopType::MainShop);
    if (granted->countsForBuy3 && !IsInLevel() && LevelSceneActivity::Instance) {
      LevelSceneActivity::Instance->SetM3S1State();
    }
  });
}

}  // namespace mirvo
