#include "meta/shop/game_shop_window.h"

#include "engine/scene/schema.h"
#include "framework/ui/ui_manager.h"
#include "profile/user_data.h"

namespace mirvo {

MIRVO_COMPONENT(GameShopWindow);

bool AffordsOrShops(int price) {
  if (UserData::Instance->GetUserGold() >= price) return true;
  UIManager::OpenUIWindow<GameShopWindow>();
  return false;
}

}  // namespace mirvo
