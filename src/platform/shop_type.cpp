/*
 * Looks up a shop row's store id in the config table, the running platform choosing which column
 * is read.
 */
#include "platform/shop_type.h"

#include "engine/application.h"

namespace mirvo {

ConfigGameShopType ProductIdColumn() {
  return Application::RunningPlatform() == Platform::Ios ? ConfigGameShopType::IosID : ConfigGameShopType::GoogleID;
}

std::string ProductIdOf(ConfigGameShopKey row) {
  return DataConfigGameShop::Instance->GetContentByKeyAndType(row, ProductIdColumn());
}

}  // namespace mirvo
