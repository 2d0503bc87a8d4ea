// The script's word for starting a purchase, as a buy button of the shop does.
#include "driver/script.h"
#include "platform/android_manager.h"

namespace mirvo {
namespace {

void Buy(Call& call) {
  const std::string_view row = call.arguments.Word();
  const std::optional<ConfigGameShopKey> key = ParseEnum<ConfigGameShopKey>(row);
  if (!key) throw std::invalid_argument(fmt::format("\"{}\" is no row of the shop", row));
  ShopType shopType = ShopType::MainShop;
  if (!call.arguments.AtEnd()) {
    const std::string_view type = call.arguments.Word();
    const std::optional<ShopType> parsed = ParseEnum<ShopType>(type);
    if (!parsed) throw std::invalid_argument(fmt::format("\"{}\" is none of {}", type, SpellingOf(ShopType{}).members));
    shopType = *parsed;
  }
  AndroidManager::Pay(ProductIdOf(*key), shopType);
  call.driver.RunFrame();
}

const bool kCommandsAdded = AddCommands({{"buy", "ROW [SHOPTYPE]", Buy}});

}  // namespace
}  // namespace mirvo
