// How a component tells templates and copies about itself. It lists its fields and handlers once:
//
//   MIRVO_COMPONENT(LivesPanel);
//
//   void LivesPanel::Describe(Schema& schema) {
//     Panel::Describe(schema);
//     MIRVO_FIELDS(lifeText, hearts, pulseTime);
//     MIRVO_HANDLERS(OnClickBuy);
//   }
//
// A field is a value, set by the attribute of its name; a link (`Ref<T>` or a vector of them), set by `bind` on the
// target; or an `Action`. A trailing underscore is no part of a name. Include this from source files only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/strings.h"
#include "engine/scene/action.h"
#include "engine/scene/object.h"

/// Lets templates name the component, at namespace scope in its source file.
#define MIRVO_COMPONENT(Type) \
  [[maybe_unused]] static const bool kRegistered##Type = ::mirvo::RegisterComponent<Type>(#Type)

#define MIRVO_FIELDS(...) MIRVO_EACH(MIRVO_FIELD, __VA_ARGS__) static_assert(true)
#define MIRVO_FIELD(member) schema.Field(#member, member);

/// A handler is a member function that takes nothing, or one text, integer, float or flag.
#define MIRVO_HANDLERS(...) MIRVO_EACH(MIRVO_HANDLER, __VA_ARGS__) static_assert(true)
#define MIRVO_HANDLER(member) schema.Handler(#member, this, &std::remove_pointer_t<decltype(this)>::member);

// Applies a macro to each of up to 64 arguments.
#define MIRVO_EACH(macro, ...) MIRVO_RESCAN(MIRVO_EACH_STEP(macro, __VA_ARGS__))
#define MIRVO_EACH_STEP(macro, first, ...) macro(first) __VA_OPT__(MIRVO_EACH_AGAIN MIRVO_PARENS(macro, __VA_ARGS__))
#define MIRVO_EACH_AGAIN() MIRVO_EACH_STEP
#define MIRVO_PARENS ()
#define MIRVO_RESCAN(...) MIRVO_RESCAN16(MIRVO_RESCAN16(MIRVO_RESCAN16(MIRVO_RESCAN16(__VA_ARGS__))))
#define MIRVO_RESCAN16(...) MIRVO_RESCAN4(MIRVO_RESCAN4(MIRVO_RESCAN4(MIRVO_RESCAN4(__VA_ARGS__))))
#define MIRVO_RESCAN4(...) MIRVO_RESCAN1(MIRVO_RESCAN1(MIRVO_RESCAN1(MIRVO_RESCAN1(__VA_ARGS__))))
#define MIRVO_RESCAN1(...) __VA_ARGS__

namespace mirvo {

// The text forms of values. Each throws `std::invalid_argument`; a type of your own adds an overload beside itself.
void ParseField(std::string_view text, bool& value);  ///< "true" or "false"
void ParseField(std::string_view text, int& value);
void ParseField(std::string_view text, float& value);
void ParseField(std::string_view text, std::string& value);
void ParseField(std::string_view text, Vec2& value);   ///< "x,y", or one number for both
void ParseField(std::string_view text, Vec3& value);   ///< "x,y,z"
void ParseField(std::string_view text, Color& value);  ///< "#rrggbb" or "#rrggbbaa"

[[noreturn]] void ThrowBadField(std::string_view text, std::string_view expected);

template <NamedEnum E>
void ParseField(std::string_view text, E& value) {
  const std::optional<E> parsed = ParseEnum<E>(text);
  if (!parsed) ThrowBadField(text, "one of " + std::string(SpellingOf(value).members));
  value = *parsed;
}

/// The empty text is no value.
template <class T>
void ParseField(std::string_view text, std::optional<T>& value) {
  value.reset();
  if (!text.empty()) ParseField(text, value.emplace());
}

/// Elements joined by "|".
template <class T>
void ParseField(std::string_view text, std::vector<T>& values) {
  values.clear();
  if (text.empty()) return;
  for (const std::string_view element : Split(text, '|')) ParseField(Trim(element), values.emplace_back());
}

/// While a tree is copied: the counterpart of an object or component of the original, or its argument when that lies
/// outside the original.
using Counterpart = std::function<Tracked*(Tracked*)>;

/// One field of one component, with its type erased.
struct FieldSlot {
  struct Operations {
    /// Null for links and actions.
    void (*parse)(void* field, std::string_view text);
    /// Null for all but links. Answers false when the object has no component of the link's type.
    bool (*bind)(void* field, Object& target);
    void (*copy)(void* field, const void* original, const Counterpart& counterpart);
    bool isAction;
  };

  std::string_view name;
  void* address;
  const Operations* operations;
};

struct HandlerSlot {
  std::string_view name;
  /// Takes the argument in its text form.
  std::function<void(std::string_view)> call;
  /// Throws when the handler would not take this argument.
  void (*checkArgument)(std::string_view);
};

namespace detail {

template <class T>
struct FieldKind {
  static constexpr FieldSlot::Operations kOperations{
      [](void* field, std::string_view text) { ParseField(text, *static_cast<T*>(field)); }, nullptr,
      [](void* field, const void* original, const Counterpart&) {
        *static_cast<T*>(field) = *static_cast<const T*>(original);
      },
      false};
};

template <class T>
Ref<T> LinkTo(Object& target) {
  if constexpr (std::same_as<T, Object>) {
    return &target;
  } else {
    return target.Get<T>();
  }
}

template <class T>
Ref<T> Relink(const Ref<T>& link, const Counterpart& counterpart) {
  return link ? static_cast<T*>(counterpart(link.Get())) : nullptr;
}

template <class T>
struct FieldKind<Ref<T>> {
  static constexpr FieldSlot::Operations kOperations{
      nullptr, [](void* field, Object& target) { return bool(*static_cast<Ref<T>*>(field) = LinkTo<T>(target)); },
      [](void* field, const void* original, const Counterpart& counterpart) {
        *static_cast<Ref<T>*>(field) = Relink(*static_cast<const Ref<T>*>(original), counterpart);
      },
      false};
};

template <class T>
struct FieldKind<std::vector<Ref<T>>> {
  using Links = std::vector<Ref<T>>;
  static constexpr FieldSlot::Operations kOperations{
      nullptr,
      [](void* field, Object& target) { return bool(static_cast<Links*>(field)->emplace_back(LinkTo<T>(target))); },
      [](void* field, const void* original, const Counterpart& counterpart) {
        Links& links = *static_cast<Links*>(field) = *static_cast<const Links*>(original);
        for (Ref<T>& link : links) link = Relink(link, counterpart);
      },
      false};
};

template <>
struct FieldKind<Action> {
  static constexpr FieldSlot::Operations kOperations{
      nullptr, nullptr,
      [](void* field, const void* original, const Counterpart& counterpart) {
        Action& action = *static_cast<Action*>(field) = *static_cast<const Action*>(original);
        action.target = Relink(action.target, counterpart);
      },
      true};
};

}  // namespace detail

/// The fields and handlers of one component. Good for the current frame only.
class Schema {
 public:
  explicit Schema(Component& component) { component.Describe(*this); }

  template <class T>
  void Field(std::string_view name, T& field) {
    if (name.ends_with('_')) name.remove_suffix(1);
    fields_.push_back({name, &field, &detail::FieldKind<T>::kOperations});
  }

  template <class Self, std::invocable<Self*> Member>
  void Handler(std::string_view name, Self* self, Member member) {
    handlers_.push_back({name, [self, member](std::string_view) { (self->*member)(); }, &RejectArgument});
  }

  template <class Self, class Member>
  void Handler(std::string_view name, Self* self, Member member) {
    using Value = decltype(ArgumentOf(member));
    handlers_.push_back({name, [self, member](std::string_view text) { (self->*member)(ParseArgument<Value>(text)); },
                         [](std::string_view text) { ParseArgument<Value>(text); }});
  }

  const std::vector<FieldSlot>& Fields() const { return fields_; }
  const FieldSlot* FindField(std::string_view name) const;
  const HandlerSlot* FindHandler(std::string_view name) const;

 private:
  template <class Result, class Base, class Argument>
  static std::remove_cvref_t<Argument> ArgumentOf(Result (Base::*)(Argument));
  template <class Result, class Base, class Argument>
  static std::remove_cvref_t<Argument> ArgumentOf(Result (Base::*)(Argument) const);

  template <class Value>
  static Value ParseArgument(std::string_view text) {
    if constexpr (std::same_as<Value, std::string_view>) {
      return text;
    } else {
      Value value{};
      ParseField(text, value);
      return value;
    }
  }

  static void RejectArgument(std::string_view) { throw std::invalid_argument("the handler takes no argument"); }

  std::vector<FieldSlot> fields_;
  std::vector<HandlerSlot> handlers_;
};

/// A component class that templates can name.
struct ComponentType {
  std::string_view name;
  const std::type_info* type;
  std::unique_ptr<Component> (*make)();

  static const ComponentType* Named(std::string_view name);
  static const ComponentType* Of(const Component& component);
  static void Register(ComponentType type);
};

template <class T>
bool RegisterComponent(std::string_view name) {
  ComponentType::Register({name, &typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }});
  return true;
}

}  // namespace mirvo
