/*
 * Cuts the comma-joined member text into trimmed names, in order, skipping the empty piece that a
 * trailing comma leaves.
 */
#include "engine/core/enum.h"

#include "engine/core/strings.h"

namespace mirvo {

std::vector<std::string_view> EnumSpelling::MemberNames() const {
  std::vector<std::string_view> names;
  for (const std::string_view member : Split(members, ',')) {
    if (const std::string_view name = Trim(member); !name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace mirvo
