/*
 * A booster's id goes from Offer through InitBuyProp into propID, which Buy reads when a pack is
 * tapped. The price is then looked up again from the table by the pack's column, so the texts
 * serve for display only.
 */
#include "level/windows/buy_prop_window.h"

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/language_manager.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "meta/shop/game_shop_window.h"
#include "profile/reward_obj.h"
#include "profile/user_data.h"

namespace mirvo {

MIRVO_COMPONENT(BuyPropWindow);

void BuyPropWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(propIcon, packIcons, propText1, propText2, propText3, BuyProp_propinfo);
  MIRVO_HANDLERS(BuyProp1, BuyProp3, BuyProp9);
}

void BuyPropWindow::Offer(int id) {
  // The id is captured by value, because the callback may run after Offer has returned.
  UIManager::OpenUIAsync<BuyPropWindow>(Unowned([id](Ref<BuyPropWindow> window) { window->InitBuyProp(id); }));
}

void BuyPropWindow::InitBuyProp(int id) {
  propID = id;
  propIcon->sprite = Sprite::Load(fmt::format("Prop/target_icon_{}c", id));
  for (const Ref<Image>& icon : packIcons) icon->sprite = RewardObj::Icon(id);
  const DataConfigBuyProp::Row prices = DataConfigBuyProp::Instance->Numbered(id);
  propText1->SetText(prices[ConfigBuyPropType::Price1]);
  propText2->SetText(prices[ConfigBuyPropType::Price3]);
  propText3->SetText(prices[ConfigBuyPropType::Price9]);
  // An id without a text of its own among the language keys leaves the description as it was.
  if (const auto info = ParseEnum<LanguageENKey>(fmt::format("BuyProp_propinfo_{}", id))) {
    BuyProp_propinfo->SetText(LanguageManager::GetTextByKey(*info));
  }
}

void BuyPropWindow::Buy(int count, ConfigBuyPropType priceColumn) {
  const int price = DataConfigBuyProp::Instance->Numbered(propID).Int(priceColumn);
  // When this fails, nothing is bought and this method leaves the window open.
  if (!AffordsOrShops(price)) return;
  // One save, before the window shows the purchase: a refused one leaves the gold and the stock as they were.
  RecordManager::Atomically([&] {
    UserData::Instance->AddUserPropByID(propID, count);
    UserData::Instance->DelUserGold(price);
  });
  // Sent after the save, so that whoever redraws a stock on this event reads the new number.
  GlobalEvent::DispatchEvent(GameEventEnum::RefreshProp, {1});
  OnClickClose();
}

}  // namespace mirvo
