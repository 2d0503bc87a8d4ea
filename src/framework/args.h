#pragma once

#include <any>
#include <vector>

namespace mirvo {

/// The loose arguments that events, timers and window callbacks pass along. Most carry none.
using Args = std::vector<std::any>;

}  // namespace mirvo
