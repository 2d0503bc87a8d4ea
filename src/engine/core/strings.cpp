/*
 * Cuts, compares and builds text. The cutting functions hand back views into the caller's text,
 * which must outlive them, while `Join`, `ReplaceAll` and `TypeName` make new strings.
 */
#include "engine/core/strings.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace mirvo {
namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  parts.push_back(text);
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  // `Trim` leaves no white space in front, so each pass takes at least one character and the loop
  // ends.
  for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size()))) {
    words.push_back(text.substr(0, text.find_first_of(kWhiteSpace)));
  }
  return words;
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (&part != parts.data()) joined += separator;
    joined += part;
  }
  return joined;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string result;
  // Goes on behind each match, so what was put in is not searched again: "aa" to "a" turns "aaa"
  // into "aa". An empty `what` would match at 0 for ever, so it changes nothing.
  for (std::size_t at = text.find(what); !what.empty() && at != std::string_view::npos; at = text.find(what)) {
    result.append(text.substr(0, at)).append(with);
    text.remove_prefix(at + what.size());
  }
  return result.append(text);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole path.
std::string_view LastSegment(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string TypeName(const std::type_info& type) {
  // The demangler allocates with `malloc`, so `free` has to release the name; on failure it is
  // null and the raw name serves.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return ReplaceAll(ReplaceAll(name ? name.get() : type.name(), "mirvo::", ""), "(anonymous namespace)::", "");
}

}  // namespace mirvo
