#pragma once

#include <unordered_map>

#include "engine/core/strings.h"

namespace mirvo {

/// A hash map from text that is searched without making a `std::string`.
template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace mirvo
