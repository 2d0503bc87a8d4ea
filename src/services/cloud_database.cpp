#include "services/cloud_database.h"

#include <algorithm>

namespace mirvo {

bool CloudDatabase::IsValidKey(std::string_view key) {
  return !key.empty() && std::ranges::none_of(key, [](char c) {
    return std::string_view(".#$[]/").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20 ||
           c == 0x7f;
  });
}

}  // namespace mirvo
