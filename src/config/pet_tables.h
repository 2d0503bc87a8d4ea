// The pet's errands and wardrobe. Nothing in the game reads them yet.
#pragma once

#include "config/game_table.h"

namespace mirvo {

MIRVO_ENUM(ConfigPetTaskKey, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10);
MIRVO_ENUM(ConfigPetTaskType, ID, TaskInfo, TaskType, TaskNum, TaskReward);
/// The pet's errands.
class DataConfigPetTask : public GameTable<DataConfigPetTask, ConfigPetTaskKey, ConfigPetTaskType> {};

MIRVO_ENUM(ConfigPet_maoziKey, A1, A2, A101, A102);
MIRVO_ENUM(ConfigPet_maoziType, ID, ClothesType, ClothesID, Nose, GetType, GetNum);
/// Its hats.
class DataConfigPet_maozi : public GameTable<DataConfigPet_maozi, ConfigPet_maoziKey, ConfigPet_maoziType> {};

MIRVO_ENUM(ConfigPet_shipinKey, A1, A2, A101);
MIRVO_ENUM(ConfigPet_shipinType, ID, ClothesType, ClothesID, GetType, GetNum);
/// Its trinkets.
class DataConfigPet_shipin : public GameTable<DataConfigPet_shipin, ConfigPet_shipinKey, ConfigPet_shipinType> {};

MIRVO_ENUM(ConfigPet_yifuKey, A1, A2);
MIRVO_ENUM(ConfigPet_yifuType, ID, ClothesID, GetType, GetNum);
/// Its clothes.
class DataConfigPet_yifu : public GameTable<DataConfigPet_yifu, ConfigPet_yifuKey, ConfigPet_yifuType> {};

}  // namespace mirvo
