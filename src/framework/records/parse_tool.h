// The text forms of stored values. `ParseTool` reads them and throws `std::invalid_argument` for a malformed text;
// `ExpandMethod` writes them. Components of a vector are joined by "," and elements of an array by "|".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace mirvo {

class ParseTool {
 public:
  static int String2Int(std::string_view text);
  static std::int64_t String2Long(std::string_view text);
  /// The decimal mark may be "," too, as a device in such a locale once wrote it.
  static float String2Float(std::string_view text);
  static bool String2Bool(std::string_view text);
  static Vec2 String2Vector2(std::string_view text);
  static Vec3 String2Vector3(std::string_view text);
  /// Opaque when there is no fourth component.
  static Color String2Color(std::string_view text);

  /// The empty text, "null", "Null", "NULL" and "None" are the empty array, for all but integers.
  static std::vector<std::string> String2StringArray(std::string_view text);
  static std::vector<int> String2IntArray(std::string_view text);
  static std::vector<float> String2FloatArray(std::string_view text);
  static std::vector<bool> String2BoolArray(std::string_view text);
  static std::vector<Vec2> String2Vector2Array(std::string_view text);
  static std::vector<Vec3> String2Vector3Array(std::string_view text);
};

class ExpandMethod {
 public:
  /// Up to seven significant digits, with "." in every locale.
  static std::string ToSaveString(float value);
  static std::string ToSaveString(Vec2 value);
  static std::string ToSaveString(Vec3 value);
  static std::string ToSaveString(Color value);
  static std::string ToSaveString(std::span<const std::string> values);
};

/// Named colours, as the `<color>` tags of a text take them.
struct HtmlColor {
  static constexpr std::string_view Aqua = "#00ffffff";
  static constexpr std::string_view Black = "#000000ff";
  static constexpr std::string_view Blue = "#0000ffff";
  static constexpr std::string_view Brown = "#a52a2aff";
  static constexpr std::string_view Cyan = "#00ffffff";
  static constexpr std::string_view DarkBlue = "#0000a0ff";
  static constexpr std::string_view DarkGrey = "#404040ff";
  static constexpr std::string_view Green = "#008000ff";
  static constexpr std::string_view Grey = "#808080ff";
  static constexpr std::string_view LightBlue = "#add8e6ff";
  static constexpr std::string_view LightGrey = "#A0A0A0ff";
  static constexpr std::string_view Lime = "#00ff00ff";
  static constexpr std::string_view Magenta = "#ff00ffff";
  static constexpr std::string_view Maroon = "#800000ff";
  static constexpr std::string_view Navy = "#000080ff";
  static constexpr std::string_view Olive = "#808000ff";
  static constexpr std::string_view Orange = "#ffa500ff";
  static constexpr std::string_view Purple = "#800080ff";
  static constexpr std::string_view Red = "#ff0000ff";
  static constexpr std::string_view Silver = "#c0c0c0ff";
  static constexpr std::string_view Teal = "#008080ff";
  static constexpr std::string_view White = "#ffffffff";
  static constexpr std::string_view Yellow = "#ffff00ff";
};

}  // namespace mirvo
