// What the game gives away. A reward is an id and an amount: 0 is minutes of infinite lives, 1 to 6 are the boosters,
// 7 is lives and 8 is gold.
#pragma once

#include "config/game_table.h"

namespace mirvo {

MIRVO_ENUM(ConfigSign7Key, A1, A2, A3, A4, A5, A6, A7);
MIRVO_ENUM(ConfigSign7Type, Key, Reward1, Number1, Reward2, Number2, Reward3, Number3, Reward4, Number4);
/// Up to four rewards for each day of the sign-in. An empty `Reward` is none.
class DataConfigSign7 : public GameTable<DataConfigSign7, ConfigSign7Key, ConfigSign7Type> {};

MIRVO_ENUM(ConfigWinADKey, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10);
MIRVO_ENUM(ConfigWinADType, ID, Pos, Weight, Reward, Number);
/// What the video after a win may give.
class DataConfigWinAD : public GameTable<DataConfigWinAD, ConfigWinADKey, ConfigWinADType> {};

MIRVO_ENUM(ConfigADSWindowKey, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16, A17, A18);
MIRVO_ENUM(ConfigADSWindowType, key, type, pos, id1, num1, id2, num2);
/// The free-rewards window: sets of rewards by `type`, one for each `pos`.
class DataConfigADSWindow : public GameTable<DataConfigADSWindow, ConfigADSWindowKey, ConfigADSWindowType> {};

MIRVO_ENUM(ConfigDifficultyKey, A1, A2, A3, A4, A5);
MIRVO_ENUM(ConfigDifficultyType, key, id1, num1, id2, num2);
/// Two rewards for each milestone of the difficult levels.
class DataConfigDifficulty : public GameTable<DataConfigDifficulty, ConfigDifficultyKey, ConfigDifficultyType> {};

MIRVO_ENUM(GiftcodeKey, A2, A3, A4, A5, A6, A7, A8, A9, A11, A12, A13, A14, A15, A16, A17, A18, A19, A20, A21, A22, A23,
           A24, A25, A26, A27, A28, A29, A30, A31, A32, A33, A34, A35, A36, A37, A38, A39, A40, A41, A42, A43, A44);
MIRVO_ENUM(GiftcodeType, A1, CodeID, Package);
/// What each answer of the gift-code server gives: "id_amount" rewards joined by "|".
class DataGiftcode : public GameTable<DataGiftcode, GiftcodeKey, GiftcodeType> {};

MIRVO_ENUM(ConfigChristmasKey, id1, id2, id3, id4, id5, id6, id7, id8, id9, id10, id11, id12, id13, id14);
MIRVO_ENUM(ConfigChristmasType, ID, type, rewardid, reward);
/// Fourteen days of presents.
class DataConfigChristmas : public GameTable<DataConfigChristmas, ConfigChristmasKey, ConfigChristmasType> {};

}  // namespace mirvo
