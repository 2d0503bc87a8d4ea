// Sorting orders of the level's interface, above those of the board. The templates use the same numbers.
#pragma once

namespace mirvo {

inline constexpr int kBarOrder = 21;
inline constexpr int kClosedMenuOrder = 31;
/// Above whatever dims the screen: the open menu, or what a tutorial points at.
inline constexpr int kSpotlightOrder = 46;
inline constexpr int kSelectedBoosterOrder = 50;

}  // namespace mirvo
