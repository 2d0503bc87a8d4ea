/*
 * Converts stored values to and from their text forms, without any shared state. Reading goes in
 * layers: an array is split at its bars, a vector at its commas, and each number ends in a scalar
 * parser, which throws when the text doesn't fit. Writing builds the longer vector forms out of
 * the shorter ones.
 */
#include "framework/records/parse_tool.h"

#include <fmt/core.h>

#include <array>

#include "engine/core/strings.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

// ExpandMethod writes this mark as a literal "|" when it joins, so the two must change together.
constexpr char kElementSeparator = '|';

template <class Number>
Number Require(std::optional<Number> number, std::string_view text, std::string_view expected) {
  if (!number) ThrowBadField(text, expected);
  return *number;
}

/// The numbers between the commas, of which there must be at least `least`. Those beyond `most` are ignored.
std::array<float, 4> Components(std::string_view text, std::size_t least, std::size_t most) {
  const std::vector<std::string_view> parts = Split(text, ',');
  if (parts.size() < least) ThrowBadField(text, fmt::format("{} numbers joined by commas", least));
  std::array<float, 4> components{1, 1, 1, 1};
  // Stopping at most keeps the index inside the four components, and the parts beyond it aren't
  // even parsed: "1,2,x" is a valid Vec2. The ones in the array stand in for a missing fourth
  // part, so the colour "1,0,0" gets alpha 1.
  for (std::size_t index = 0; index < std::min(parts.size(), most); ++index) {
    components[index] = ParseTool::String2Float(parts[index]);
  }
  return components;
}

template <class T>
std::vector<T> ParseElements(std::string_view text, T (*parse)(std::string_view)) {
  std::vector<T> values;
  for (const std::string& element : ParseTool::String2StringArray(text)) values.push_back(parse(element));
  return values;
}

}  // namespace

int ParseTool::String2Int(std::string_view text) { return Require(ParseNumber<int>(text), text, "a 32-bit integer"); }

std::int64_t ParseTool::String2Long(std::string_view text) {
  return Require(ParseNumber<std::int64_t>(text), text, "a 64-bit integer");
}

float ParseTool::String2Float(std::string_view text) {
  // A comma counts as the decimal mark, so "1,5" is 1.5 and "1,234" is 1.234, not a thousand. The
  // error still quotes the text as it was given.
  return Require(ParseNumber<float>(ReplaceAll(text, ",", ".")), text, "a number");
}

bool ParseTool::String2Bool(std::string_view text) {
  const bool isTrue = EqualsIgnoringCase(Trim(text), "True");
  if (!isTrue && !EqualsIgnoringCase(Trim(text), "False")) ThrowBadField(text, "True or False");
  return isTrue;
}

Vec2 ParseTool::String2Vector2(std::string_view text) {
  const auto components = Components(text, 2, 2);
  return {components[0], components[1]};
}

Vec3 ParseTool::String2Vector3(std::string_view text) {
  const auto components = Components(text, 3, 3);
  return {components[0], components[1], components[2]};
}

Color ParseTool::String2Color(std::string_view text) {
  const auto [r, g, b, a] = Components(text, 3, 4);
  return {r, g, b, a};
}

std::vector<std::string> ParseTool::String2StringArray(std::string_view text) {
  static constexpr std::array<std::string_view, 5> kNothing{"", "null", "Null", "NULL", "None"};
  // Compares the whole text in its exact case: "none" is an array of one element.
  if (std::ranges::find(kNothing, text) != kNothing.end()) return {};
  const std::vector<std::string_view> elements = Split(text, kElementSeparator);
  return {elements.begin(), elements.end()};
}

std::vector<int> ParseTool::String2IntArray(std::string_view text) {
  std::vector<int> values;
  // ParseElements isn't used here, so the word "null" goes to String2Int and throws instead of
  // giving an empty array.
  if (text.empty()) return values;
  for (const std::string_view element : Split(text, kElementSeparator)) values.push_back(String2Int(element));
  return values;
}

std::vector<float> ParseTool::String2FloatArray(std::string_view text) { return ParseElements(text, String2Float); }
std::vector<bool> ParseTool::String2BoolArray(std::string_view text) { return ParseElements(text, String2Bool); }
std::vector<Vec2> ParseTool::String2Vector2Array(std::string_view text) { return ParseElements(text, String2Vector2); }
std::vector<Vec3> ParseTool::String2Vector3Array(std::string_view text) { return ParseElements(text, String2Vector3); }

// Digits past the seventh are rounded away, so large values can shift: 16777216 is written as
// 1.677722E+07, which stands for 16777220.
std::string ExpandMethod::ToSaveString(float value) { return fmt::format("{:.7G}", value); }
std::string ExpandMethod::ToSaveString(Vec2 value) { return ToSaveString(value.x) + "," + ToSaveString(value.y); }
std::string ExpandMethod::ToSaveString(Vec3 value) { return ToSaveString(Vec2(value)) + "," + ToSaveString(value.z); }

std::string ExpandMethod::ToSaveString(Color value) {
  return ToSaveString(Vec3(value.r, value.g, value.b)) + "," + ToSaveString(value.a);
}

// Nothing is escaped: an element "a|b" reads back as two.
std::string ExpandMethod::ToSaveString(std::span<const std::string> values) { return Join(values, "|"); }

}  // namespace mirvo
