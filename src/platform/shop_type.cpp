#include "platform/shop_type.h"

#include "engine/application.h"

namespace mirvo {

std::string ProductIdOf(ConfigGameShopKey row) {
  const ConfigGameShopType column =
      Application::RunningPlatform() == Platform::Ios ? ConfigGameShopType::IosID : ConfigGameShopType::GoogleID;
  return DataConfigGameShop::Instance->GetContentByKeyAndType(row, column);
}

}  // namespace mirvo
