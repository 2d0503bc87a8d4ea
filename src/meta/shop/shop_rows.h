// The rows of the shop, on the hub's page and in its window.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace mirvo {

class ShopPakage final : public Component {
 public:
  void InitPakege(std::string_view key, int shopType, bool isShopWindow);
};

class ShopGold final : public Component {
 public:
  void InitGold(std::string_view key, int shopType, bool isShopWindow);
};

}  // namespace mirvo
