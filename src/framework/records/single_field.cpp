/*
 * Turns a typed cell into JSON text and back, fills in default contents, and finds enumerations by
 * name. The value stays text in `m_content` and is parsed on demand, so a content that doesn't fit
 * its tag goes unnoticed until it is read. Enumerations go through a registry that the cells
 * share: a name must be registered before a cell that carries only that name can be reset,
 * numbered or shown.
 */
#include "framework/records/single_field.h"

#include <fmt/core.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/per_run.h"
#include "engine/core/strings.h"

namespace mirvo {
namespace {

struct EnumTypes {
  std::map<std::string_view, EnumSpelling> byName;
};

/// A member that is missing or null is the empty text.
std::string TextMember(const nlohmann::ordered_json& cell, const char* name) {
  const auto member = cell.find(name);
  return member == cell.end() || member->is_null() ? std::string() : member->get<std::string>();
}

}  // namespace

SingleField::SingleField(FieldType type, const std::optional<std::string>& content, std::string enumType)
    : m_type(type), m_content(content.value_or("")), m_enumType(std::move(enumType)) {
  // An empty text counts as a content, so a cell read from JSON without `m_content` stays empty
  // and gets no default.
  if (!content) Reset();
}

void SingleField::RegisterEnumType(EnumSpelling enumeration) {
  // `emplace` ignores a repeat, so the first registration of a name stays. The key is a view: the
  // name's text must outlive the entry.
  PerRun<EnumTypes>().byName.emplace(enumeration.type, enumeration);
}

std::string SingleField::ToJson() const {
  const nlohmann::ordered_json cell{
      {"m_type", static_cast<int>(m_type)}, {"m_content", m_content}, {"m_enumType", m_enumType}};
  // Bytes that are not UTF-8 are replaced, where the default handler would throw.
  return cell.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::replace);
}

SingleField SingleField::FromJson(std::string_view json) {
  const auto cell = nlohmann::ordered_json::parse(json);
  const int type = cell.at("m_type").get<int>();
  // The cast below would take any number. Tags run from 0 to 13, so -1 and 14 throw here.
  if (type < 0 || type >= EnumCount<FieldType>()) throw std::invalid_argument(fmt::format("{} is no field type", type));
  return {static_cast<FieldType>(type), TextMember(cell, "m_content"), TextMember(cell, "m_enumType")};
}

void SingleField::Reset() {
  switch (m_type) {
    case FieldType::Bool: m_content = "False"; break;
    case FieldType::Int:
    case FieldType::Float: m_content = "0"; break;
    case FieldType::Vector2: m_content = "0,0"; break;
    case FieldType::Vector3: m_content = "0,0,0"; break;
    case FieldType::Color: m_content = "1,1,1,1"; break;
    case FieldType::Enum:
      if (m_enumType.empty()) throw std::invalid_argument("EnumType is Null! ");
      // The first member is the default, which needs the enumeration to be registered already;
      // otherwise this throws.
      m_content = RequireEnumType().MemberNames().front();
      break;
    default: break;
  }
}

std::optional<EnumSpelling> SingleField::GetEnumType() const {
  const auto& types = PerRun<EnumTypes>().byName;
  const auto found = types.find(m_enumType);
  return found == types.end() ? std::nullopt : std::optional(found->second);
}

EnumSpelling SingleField::RequireEnumType() const {
  const std::optional<EnumSpelling> enumeration = GetEnumType();
  if (!enumeration) throw std::invalid_argument("GetEnum Fail GetEnumType() is null !　->" + m_enumType + "<-");
  return *enumeration;
}

int SingleField::GetEnum() const {
  if (m_content.empty()) throw std::invalid_argument("GetEnum Fail Content is null !");
  return MemberOf(RequireEnumType());
}

// The result is the position among the names, so "Float" in `FieldType` gives 3. An empty or
// unknown content throws.
int SingleField::MemberOf(EnumSpelling enumeration) const {
  const std::vector<std::string_view> names = enumeration.MemberNames();
  const auto found = std::ranges::find(names, Trim(m_content));
  if (found != names.end()) return static_cast<int>(found - names.begin());
  throw std::invalid_argument(
      fmt::format("Enum Parse Fail! EnumType is ->{}<-  GetEnumType() is ->{}<- Content is ->{}<-\nNo such member",
                  m_enumType, enumeration.type, m_content));
}

// Numbers, flags, vectors and colours are parsed and written anew, so a content that doesn't parse
// throws; `MemberReader` relies on this to find damage. Texts and arrays come back unparsed.
std::string SingleField::GetShowString() const {
  switch (m_type) {
    case FieldType::Bool: return SingleField(GetBool()).m_content;
    case FieldType::Int: return SingleField(GetInt()).m_content;
    case FieldType::Float: return SingleField(GetFloat()).m_content;
    case FieldType::Vector2: return fmt::format("({:.1f}, {:.1f})", GetVector2().x, GetVector2().y);
    case FieldType::Vector3: {
      const Vec3 vector = GetVector3();
      return fmt::format("({:.1f}, {:.1f}, {:.1f})", vector.x, vector.y, vector.z);
    }
    case FieldType::Color: {
      const Color color = GetColor();
      return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
    }
    case FieldType::Enum: return std::string(RequireEnumType().MemberNames()[GetEnum()]);
    default: return m_content;
  }
}

}  // namespace mirvo
