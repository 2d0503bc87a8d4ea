/*
 * Turns text into field values and looks up fields, handlers and component types by name.
 * `MIRVO_COMPONENT` fills the type registry during static initialisation, and later lookups read
 * it by name or by dynamic type. An `Action` ties the parts together: it describes its target
 * afresh, finds the handler by name and passes it the text to parse.
 */
#include "engine/scene/schema.h"

#include <algorithm>
#include <typeindex>

#include "engine/core/guarded_action.h"
#include "engine/core/logger.h"
#include "engine/core/string_map.h"

namespace mirvo {
namespace {

template <class Number>
Number RequireNumber(std::string_view text, std::string_view expected) {
  // Throwing before anything is returned means the caller's field keeps its old value when the
  // text is bad.
  const std::optional<Number> number = ParseNumber<Number>(text);
  if (!number) ThrowBadField(text, expected);
  return *number;
}

template <class Vector>
void ParseVector(std::string_view text, Vector& value) {
  const std::vector<std::string_view> parts = Split(text, ',');
  // A single number fills every axis: for a `Vec3`, "2" gives 2, 2, 2, while "1,2" throws.
  if (parts.size() != 1 && std::ssize(parts) != Vector::length()) {
    ThrowBadField(text, fmt::format("{} numbers joined by commas", Vector::length()));
  }
  for (int axis = 0; axis < Vector::length(); ++axis) ParseField(parts[parts.size() == 1 ? 0 : axis], value[axis]);
}

// The first match wins, so when a `Describe` calls its base first, the base's slot hides a later
// one of the same name. The pointer is good only as long as the vector is.
template <class Slot>
const Slot* FindNamed(const std::vector<Slot>& slots, std::string_view name) {
  const auto found = std::ranges::find(slots, name, &Slot::name);
  return found == slots.end() ? nullptr : &*found;
}

struct ComponentTypes {
  StringMap<ComponentType> byName;
  std::unordered_map<std::type_index, ComponentType> byType;
};

// Built on first use, because components register from static initialisers in other source files,
// whose order is not fixed.
ComponentTypes& AllComponentTypes() {
  static ComponentTypes types;
  return types;
}

template <class Map, class Key>
const ComponentType* Lookup(const Map& types, const Key& key) {
  const auto found = types.find(key);
  return found == types.end() ? nullptr : &found->second;
}

}  // namespace

void ThrowBadField(std::string_view text, std::string_view expected) {
  throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

void ParseField(std::string_view text, bool& value) {
  // The match is exact: "True" and "1" both throw.
  if (text != "true" && text != "false") ThrowBadField(text, "true or false");
  value = text == "true";
}

void ParseField(std::string_view text, int& value) { value = RequireNumber<int>(text, "a whole number"); }
void ParseField(std::string_view text, float& value) { value = RequireNumber<float>(text, "a number"); }
void ParseField(std::string_view text, std::string& value) { value = text; }
void ParseField(std::string_view text, Vec2& value) { ParseVector(text, value); }
void ParseField(std::string_view text, Vec3& value) { ParseVector(text, value); }

void ParseField(std::string_view text, Color& value) {
  const std::optional<Color> color = Color::FromHex(text);
  if (!color) ThrowBadField(text, "a colour (#rrggbb or #rrggbbaa)");
  value = *color;
}

const FieldSlot* Schema::FindField(std::string_view name) const { return FindNamed(fields_, name); }
const HandlerSlot* Schema::FindHandler(std::string_view name) const { return FindNamed(handlers_, name); }

const ComponentType* ComponentType::Named(std::string_view name) { return Lookup(AllComponentTypes().byName, name); }

const ComponentType* ComponentType::Of(const Component& component) {
  // `typeid` gives the dynamic type, so a subclass that is not registered itself yields null
  // rather than its base's entry.
  return Lookup(AllComponentTypes().byType, std::type_index(typeid(component)));
}

void ComponentType::Register(ComponentType type) {
  // `emplace` leaves an existing entry alone, so the first type registered under a name keeps it.
  AllComponentTypes().byName.emplace(type.name, type);
  AllComponentTypes().byType.emplace(*type.type, type);
}

void Action::operator()(std::string_view value) const {
  // An action without a target, or whose target has died, does nothing and logs nothing.
  if (!target) return;
  const Schema schema(*target);
  // The slot belongs to the local schema and `value` only views the caller's text. Neither may
  // outlive this call, so the second closure holds its own copies of the action and the text.
  if (const HandlerSlot* slot = schema.FindHandler(handler)) {
    // Run again, it finds its handler anew: the target may be gone by then.
    GuardedAction([&] { slot->call(value); }, [again = *this, value = std::string(value)] { again(value); });
  } else {
    Logger::Error("{} has no handler {}", target->object->Path(), handler);
  }
}

}  // namespace mirvo
