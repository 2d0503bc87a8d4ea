// What the three chests may hold. The rows of one `Pos` compete for a card by their `Weight`.
#pragma once

#include "config/game_table.h"

namespace mirvo {

MIRVO_ENUM(ChestColumn, Key, Pos, Name, Reward, Number, Weight);

MIRVO_ENUM(ConfigLevelChestKey, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10);
using ConfigLevelChestType = ChestColumn;
class DataConfigLevelChest : public GameTable<DataConfigLevelChest, ConfigLevelChestKey, ConfigLevelChestType> {};

MIRVO_ENUM(ConfigStarChestKey, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10);
using ConfigStarChestType = ChestColumn;
class DataConfigStarChest : public GameTable<DataConfigStarChest, ConfigStarChestKey, ConfigStarChestType> {};

MIRVO_ENUM(ConfigTreasureChestKey, A1, A2, A3);
using ConfigTreasureChestType = ChestColumn;
class DataConfigTreasureChest
    : public GameTable<DataConfigTreasureChest, ConfigTreasureChestKey, ConfigTreasureChestType> {};

}  // namespace mirvo
