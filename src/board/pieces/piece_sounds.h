// Which sound a piece makes when it is hit or removed. A piece that has none is silent.
#pragma once

#include "config/board_tables.h"

namespace mirvo {

/// How many steps of a cascade have a note of their own.
inline constexpr int kCascadeNotes = 12;

/// For a candy that goes in that step, from 1.
void PlayCascadeNote(int step);
/// For an obstacle that a hit takes from this piece to its next level, or removes.
void PlayHitSound(GameObjKey piece);
/// For an obstacle or a colour bomb that goes.
void PlayRemovalSound(int candyType, GameObjKey piece);

}  // namespace mirvo
