/*
 * Gets typed values out of a row. Each getter gives Read its own name and a parser; Read picks the
 * cell or the column's default, parses it, and names the table, column and row in its errors. The
 * getter's name also selects the wording of those errors, so renaming a getter can change its
 * messages.
 */
#include <fmt/core.h>

#include <array>

#include "framework/data/data_table.h"

namespace mirvo {

// T follows from the parser that is passed in, so a getter needs no explicit type.
template <class T>
T SingleData::Read(const std::string& key, std::string_view getter, T (*parse)(std::string_view)) const {
  // A row that was never added to a table has none behind it: it can read its own cells, but has
  // no defaults and an empty table name.
  const std::string table = data ? data->m_tableName : "";
  // The prefix covers GetIntArray as well as GetInt.
  const bool isInt = getter.starts_with("GetInt");
  std::optional<std::string> content = data ? data->GetDefault(key) : std::nullopt;
  // The cell overrides the default. With a default of 5, an empty cell in the text reads as 5,
  // since it was never stored, while a cell of 0 reads as 0.
  if (cells.contains(key)) content = cells.at(key);
  if (!content) {
    throw std::out_of_range(
        isInt ? fmt::format(
                    "Don't Exist Value or DefaultValue TableName is :->{}<- key : ->{}<-  singleDataName : ->{}<-",
                    table, key, m_SingleDataKey)
              : fmt::format("Don't Exist Value or DefaultValue by ->{}<- TableName is : ->{}<- singleDataName : ->{}<-",
                            key, table, m_SingleDataKey));
  }
  try {
    // Only invalid_argument gains the context below; another kind of exception passes through
    // unchanged.
    return parse(*content);
  } catch (const std::invalid_argument& error) {
    // The wording differs by getter: GetFloatArray gets "key :->" and GetVector2 gets "key->". The
    // content is quoted for the int getters and GetBool, but not for GetBoolArray.
    const bool hasColon = getter.starts_with("GetFloat") || getter == "GetBoolArray";
    const std::string_view label = isInt ? "<- key : ->" : hasColon ? "<- key :->" : "<- key->";
    const std::string quote = isInt || getter == "GetBool" ? "<- content: ->" + *content : "";
    throw std::invalid_argument(
        fmt::format("SingleData {} Error TableName is :->{}{}{}<-  singleDataName : ->{}{}<- \n{}", getter, table,
                    label, key, m_SingleDataKey, quote, error.what()));
  }
}

std::optional<std::string> SingleData::StringFilter(std::string_view content) {
  // The match is exact, so "None" or a "null" with a space beside it stays ordinary text.
  static constexpr std::array<std::string_view, 7> kNothing{"Null", "null", "NULL", "nu11", "none", "nil", ""};
  if (std::ranges::find(kNothing, content) != kNothing.end()) return std::nullopt;
  return std::string(content);
}

// The filter runs after Read has chosen the cell, so a cell of "null" gives nothing even when the
// column has a default. With neither cell nor default it throws.
std::optional<std::string> SingleData::GetString(const std::string& key) const {
  return Read(key, __func__, StringFilter);
}
// Here __func__ is the bare name "GetInt", the form that the tests in Read compare with.
int SingleData::GetInt(const std::string& key) const { return Read(key, __func__, ParseTool::String2Int); }
float SingleData::GetFloat(const std::string& key) const { return Read(key, __func__, ParseTool::String2Float); }
bool SingleData::GetBool(const std::string& key) const { return Read(key, __func__, ParseTool::String2Bool); }
Vec2 SingleData::GetVector2(const std::string& key) const { return Read(key, __func__, ParseTool::String2Vector2); }
Vec3 SingleData::GetVector3(const std::string& key) const { return Read(key, __func__, ParseTool::String2Vector3); }
Color SingleData::GetColor(const std::string& key) const { return Read(key, __func__, ParseTool::String2Color); }

std::vector<std::string> SingleData::GetStringArray(const std::string& key) const {
  return Read(key, __func__, ParseTool::String2StringArray);
}

std::vector<int> SingleData::GetIntArray(const std::string& key) const {
  return Read(key, __func__, ParseTool::String2IntArray);
}

std::vector<float> SingleData::GetFloatArray(const std::string& key) const {
  return Read(key, __func__, ParseTool::String2FloatArray);
}

std::vector<bool> SingleData::GetBoolArray(const std::string& key) const {
  return Read(key, __func__, ParseTool::String2BoolArray);
}

std::vector<Vec2> SingleData::GetVector2Array(const std::string& key) const {
  return Read(key, __func__, ParseTool::String2Vector2Array);
}

std::vector<Vec3> SingleData::GetVector3Array(const std::string& key) const {
  return Read(key, __func__, ParseTool::String2Vector3Array);
}

}  // namespace mirvo
