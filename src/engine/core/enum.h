// Enumerations that know the names of their members, for templates, tables, records and logs.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

/// Declares, at namespace scope, an `enum class` whose members count from 0.
#define MIRVO_ENUM(Name, ...)                                                        \
  enum class Name { __VA_ARGS__ };                                                   \
  constexpr ::mirvo::EnumSpelling SpellingOf(Name) { return {#Name, #__VA_ARGS__}; } \
  static_assert(true)

namespace mirvo {

struct EnumSpelling {
  std::string_view type;
  std::string_view members;  ///< Joined by commas.

  std::vector<std::string_view> MemberNames() const;
};

template <class E>
concept NamedEnum = requires(E value) {
  SpellingOf(value);
};

template <NamedEnum E>
const std::vector<std::string_view>& EnumNames() {
  static const std::vector<std::string_view> names = SpellingOf(E{}).MemberNames();
  return names;
}

template <NamedEnum E>
int EnumCount() {
  return static_cast<int>(EnumNames<E>().size());
}

/// Empty for a value that is no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < EnumNames<E>().size() ? EnumNames<E>()[index] : std::string_view{};
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::vector<std::string_view>& names = EnumNames<E>();
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (names[index] == name) return static_cast<E>(index);
  }
  return std::nullopt;
}

}  // namespace mirvo
