/*
 * Rebuilds the shop's list at each opening through FillShopList, and offers a gold check that
 * opens this window when the player has too little.
 */
#include "meta/shop/game_shop_window.h"

#include "config/shop_tables.h"
#include "engine/scene/schema.h"
#include "engine/ui/scroll_view.h"
#include "framework/ui/ui_manager.h"
#include "meta/shop/shop_rows.h"
#include "profile/user_data.h"

namespace mirvo {

MIRVO_COMPONENT(GameShopWindow);

void GameShopWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(shopPakege, shopGold, shopList, scrollView);
}

void GameShopWindow::OnOpen() {
  // The no-ads badges and the rows follow whatever was bought since the last opening.
  for (const Ref<Object>& row : shopList->Children()) row->SetActive(false);
  // FillShopList only adds rows, so the old ones have to go first or they would be listed twice.
  shopList->DestroyChildren();
  FillShopList(shopList, shopPakege, shopGold, kWindowShop);
  scrollView->SetOffset(0);
}

// Spends nothing: the caller still has to take the gold. A price equal to the gold held passes.
bool AffordsOrShops(int price) {
  if (UserData::Instance->GetUserGold() >= price) return true;
  UIManager::OpenUIWindow<GameShopWindow>();
  return false;
}

}  // namespace mirvo
