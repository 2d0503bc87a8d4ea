/*
 * Builds the keys and the JSON texts of input events. A key comes from the virtual `GetEventKey`
 * on first use and is then cached, while `Serialize` wraps the members that each class appends to
 * those of its base.
 */
#include "framework/input/input_events.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/core/strings.h"

namespace mirvo {
namespace {

// `dump` adds the surrounding quotes and escapes what JSON requires; it throws on text that is not
// valid UTF-8.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

}  // namespace

const std::string& IInputEventBase::EventKey() const {
  if (m_eventKey.empty()) m_eventKey = GetEventKey();
  return m_eventKey;
}

void IInputEventBase::Reset() {
  m_eventKey.clear();
  m_t = 0;
}

std::string IInputEventBase::GetEventKey() const { return TypeName(typeid(*this)); }
std::string IInputEventBase::Serialize() const { return "{" + JsonMembers() + "}"; }
std::string IInputEventBase::JsonMembers() const { return fmt::format(R"("m_t":{})", m_t); }

std::string InputUIEventBase::GetEventKey() const {
  // An empty `m_pram` still keeps its place, as in "Shop.Buy..Click".
  return fmt::format("{}.{}.{}.{}", m_name, m_compName, m_pram, EnumName(m_type));
}

std::string InputUIEventBase::JsonMembers() const {
  return fmt::format(R"({},"m_name":{},"m_compName":{},"m_type":"{}","m_pram":{})", IInputEventBase::JsonMembers(),
                     Quoted(m_name), Quoted(m_compName), EnumName(m_type), Quoted(m_pram));
}

std::string InputUIEventBase::JsonMember(std::string_view name, Vec2 value) {
  return fmt::format(R"(,"{}":{{"x":{},"y":{}}})", name, value.x, value.y);
}

}  // namespace mirvo
