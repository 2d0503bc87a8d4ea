// Where the episodes begin, for the profile's choice of a background and for the gallery.
#pragma once

#include <array>

namespace mirvo {

/// The last level passed from which each map background shows.
inline constexpr std::array kBackgroundLevels{0, 20, 60, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1100, 1300};

}  // namespace mirvo
