// The words that all of the board shares: kinds of specials, directions, colour types, distances and sorting orders.
#pragma once

#include "engine/core/enum.h"

namespace mirvo {

/// The special that an item carries, or that a pair of them fires.
MIRVO_ENUM(SkillType, None, SkillF, SkillH, SkillV, SkillT, SkillC, Skill_HV, Skill_3_HV, Skill_3_H, Skill_3_V,
           Skill_F_T, Skill_T_T, Skill_F_F, Skill_C_F, Skill_C_C, Skill_MFG, Skill_MQ);

/// A direction from a cell.
MIRVO_ENUM(OrientationType, NONE, Up, Down, Left, Right, LeftUp, LeftDown, RightUp, RightDown);

/// How far an item's removal has come. The rules compare these by their order.
MIRVO_ENUM(CandyState, None, WaitRemove, Remove, ShakeRemove, SkilRemove, RemoveEnd);
MIRVO_ENUM(CandyMoveState, None, Move);

/// What a swap sets off instead of a match.
MIRVO_ENUM(ExchangeType, None, EX_C, EX_C_C, EX_H_V, EX_3_HV, EX_3_H, EX_3_V, EX_F_T, EX_T_T, EX_F_F);

/// From the centre of one cell to the next, in world units.
inline constexpr float kCellPitch = 0.76f;

// Colour types, the `id` column of the piece table: the six colours, then the colour bomb, then the obstacles.
inline constexpr int kColorCount = 6;
inline constexpr int kColorBomb = 6;

constexpr bool IsColor(int candyType) { return candyType < kColorCount; }
constexpr bool IsObstacle(int candyType) { return candyType > kColorBomb; }

/// In place of a candy's key: any of the level's colours.
inline constexpr std::string_view kRandomKey = "@";
/// In place of a cover's, under-layer piece's or collect piece's key: there is none.
inline constexpr std::string_view kNoPieceKey = "N";

// Sorting orders, from the back.
inline constexpr int kFloorOrder = -2;
inline constexpr int kBorderOrder = -1;
inline constexpr int kCollectOrder = 1;
inline constexpr int kUnderLayerOrder = 2;
inline constexpr int kItemOrder = 6;
inline constexpr int kOverlayOrder = 7;
inline constexpr int kCoverOrder = 9;
inline constexpr int kPortalOrder = 10;
inline constexpr int kEffectOrder = 16;
inline constexpr int kAdditiveEffectOrder = 17;
inline constexpr int kRaisedItemOrder = 20;
inline constexpr int kRaisedOverlayOrder = 21;

}  // namespace mirvo
