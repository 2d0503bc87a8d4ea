// The pieces of the board, one table a layer. Level files name them by these keys, and docs/content.md says what each
// one is.
#pragma once

#include "config/game_table.h"

namespace mirvo {

MIRVO_ENUM(GameObjKey, A, B, C, D, E, F, G, S1, S2, S3, S4, Z1, Z2, Z3, Z4, Y1, Y2, J, H, CM, YU1, YU2, YU3, YU4, YU5,
           YU6, MFG1, MFG2, MB, MQ, SJ1, SJ2, SJ3, SJ4, SJ5, SJ6, SJ7, SJ8, SJ9, SJ10);
MIRVO_ENUM(GameObjType, key, id, s_ResName, s_EditResName, s_ResName2, b_Change, b_Drop, b_ByGroundRemove,
           b_RemoveByGroundSkill, b_RemoveBySkill, i_Function, s_NextLevelKey, s_Anim, s_SoundName);
/// Candies, and the obstacles that take their place.
class DataGameObj : public GameTable<DataGameObj, GameObjKey, GameObjType> {};

MIRVO_ENUM(GameTopKey, A1, A2, A3, A4, B1, B2, B3, B4, B5, B);
MIRVO_ENUM(GameTopType, key, type, s_ResName, b_Ground, b_DownMatch, b_RemoveBySkill, b_RemoveByGroundSkill,
           b_SelectByC, s_NextLevel, s_SoundName);
/// What covers a candy.
class DataGameTop : public GameTable<DataGameTop, GameTopKey, GameTopType> {};

MIRVO_ENUM(GameDownKey, ICE1, ICE2, ICE3, ICE4, D);
MIRVO_ENUM(GameDownType, key, id, s_ResName, b_RemoveByObj, b_AffectByObj, s_NextLevelKey, s_Anim, s_SoundName);
/// What lies under a candy.
class DataGameDown : public GameTable<DataGameDown, GameDownKey, GameDownType> {};

MIRVO_ENUM(GameCollectKey, I1, I2_1, I2_2, I4, I6_1, I6_2, I9);
MIRVO_ENUM(GameCollectType, key, type, s_ResName, s_ResName2, i_Num, i_Direction, s_SoundName);
/// What lies buried below the under-layer.
class DataGameCollect : public GameTable<DataGameCollect, GameCollectKey, GameCollectType> {};

MIRVO_ENUM(GameFloorKey, X, W, E, N, K);
MIRVO_ENUM(GameFloorType, key, name, resType, iseffect, isnull, ismovedown);
/// The kinds of cell. Its flags are "Y" and "N".
class DataGameFloor : public GameTable<DataGameFloor, GameFloorKey, GameFloorType> {};

}  // namespace mirvo
