// Which sound a piece makes when it is hit or removed, by its colour type. A type that has none is silent.
#pragma once

namespace mirvo {

/// How many steps of a cascade have a note of their own.
inline constexpr int kCascadeNotes = 12;

/// For a candy that goes in that step, from 1.
void PlayCascadeNote(int step);
/// For an obstacle that a hit has just turned into this type.
void PlayNextLevelSound(int candyType);
/// For an obstacle or a colour bomb that goes.
void PlayRemovalSound(int candyType);

}  // namespace mirvo
