// Functions on text. Texts are UTF-8, and numbers read the same in every locale.
#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace mirvo {

std::string_view Trim(std::string_view text);

/// Keeps empty parts, so the answer always has one more part than there are separators. The parts point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The runs of characters between white space. They point into `text`.
std::vector<std::string_view> Words(std::string_view text);

std::string Join(std::span<const std::string> parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// What follows the last "/" of a path; the whole text when it has none.
std::string_view LastSegment(std::string_view path);

/// A type's name as the source spells it, without our namespace.
std::string TypeName(const std::type_info& type);

/// A decimal number with an optional sign and surrounding white space; nothing when it is malformed or out of range.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

/// Lets a hash map keyed by `std::string` be searched with a view, together with `std::equal_to<>`.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace mirvo
