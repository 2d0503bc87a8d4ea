// One typed value held as text: a stored record, or a cell of a typed table. Each reader parses the content anew,
// whatever the type tag says, and throws when it can't.
#pragma once

#include <optional>
#include <string>

#include "engine/core/enum.h"
#include "framework/records/parse_tool.h"

namespace mirvo {

/// Record files hold these as numbers, so the order is fixed.
MIRVO_ENUM(FieldType, String, Bool, Int, Float, Vector2, Vector3, Color, Enum, StringArray, IntArray, FloatArray,
           BoolArray, Vector2Array, Vector3Array);

struct SingleField {
  FieldType m_type = FieldType::String;
  std::string m_content;
  /// For an `Enum` cell, the name of the enumeration.
  std::string m_enumType;

  SingleField() = default;
  /// Without a content, the cell holds its type's default.
  SingleField(FieldType type, const std::optional<std::string>& content, std::string enumType = {});
  SingleField(std::string text) : m_content(std::move(text)) {}
  SingleField(std::string_view text) : m_content(text) {}
  SingleField(const char* text) : m_content(text) {}
  SingleField(int value) : m_type(FieldType::Int), m_content(std::to_string(value)) {}
  /// There is no tag for 64 bits, so this is a text.
  SingleField(std::int64_t value) : m_content(std::to_string(value)) {}
  SingleField(float value) : m_type(FieldType::Float), m_content(ExpandMethod::ToSaveString(value)) {}
  SingleField(bool value) : m_type(FieldType::Bool), m_content(value ? "True" : "False") {}
  SingleField(Vec2 value) : m_type(FieldType::Vector2), m_content(ExpandMethod::ToSaveString(value)) {}
  SingleField(Vec3 value) : m_type(FieldType::Vector3), m_content(ExpandMethod::ToSaveString(value)) {}
  SingleField(Color value) : m_type(FieldType::Color), m_content(ExpandMethod::ToSaveString(value)) {}
  SingleField(const std::vector<std::string>& texts)
      : m_type(FieldType::StringArray), m_content(ExpandMethod::ToSaveString(texts)) {}
  template <NamedEnum E>
  SingleField(E member) : m_type(FieldType::Enum), m_content(EnumName(member)), m_enumType(SpellingOf(member).type) {
    RegisterEnumType<E>();
  }

  /// Lets cells find the enumeration by its name.
  template <NamedEnum E>
  static void RegisterEnumType() {
    RegisterEnumType(SpellingOf(E{}));
  }

  /// The form in record files and JSON configurations. `FromJson` throws for a text that is no cell.
  std::string ToJson() const;
  static SingleField FromJson(std::string_view json);

  /// Back to the type's default; texts and arrays have none and stay.
  void Reset();

  const std::string& GetString() const { return m_content; }
  int GetInt() const { return ParseTool::String2Int(m_content); }
  float GetFloat() const { return ParseTool::String2Float(m_content); }
  bool GetBool() const { return ParseTool::String2Bool(m_content); }
  Vec2 GetVector2() const { return ParseTool::String2Vector2(m_content); }
  Vec3 GetVector3() const { return ParseTool::String2Vector3(m_content); }
  Color GetColor() const { return ParseTool::String2Color(m_content); }
  std::vector<std::string> GetStringArray() const { return ParseTool::String2StringArray(m_content); }

  std::optional<EnumSpelling> GetEnumType() const;
  /// The member's number in the enumeration that `m_enumType` names.
  int GetEnum() const;
  template <NamedEnum E>
  E GetEnum() const {
    return static_cast<E>(MemberOf(SpellingOf(E{})));
  }

  /// For a person to read.
  std::string GetShowString() const;

  bool operator==(const SingleField&) const = default;

 private:
  static void RegisterEnumType(EnumSpelling enumeration);
  EnumSpelling RequireEnumType() const;
  int MemberOf(EnumSpelling enumeration) const;
};

}  // namespace mirvo
