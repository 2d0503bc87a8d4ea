/*
 * Turns an expanded XML tree into a dormant tree of objects with their components, fields, links
 * and actions. The builder works in passes: it first creates all objects and components, then
 * applies the attributes, then validates. An attribute can therefore refer to a component that is
 * written further down. Fields are set on the object itself, while links and actions search
 * outwards from it through `Nearest`.
 */
#include "engine/assets/template_builder.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <deque>

#include "engine/assets/template_placement.h"

namespace mirvo::detail {
namespace {

/// "member", or "Type.member" to say of which component.
struct MemberName {
  // Splits at the first dot: "Button.onClick" gives the type "Button" and the member "onClick".
  // Without a dot the type stays empty, which `Piece::Answers` takes as any component. Both parts
  // are views, so the text must outlive them.
  explicit MemberName(std::string_view text) : member(text) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return;
    type = text.substr(0, dot);
    member = text.substr(dot + 1);
  }

  std::string_view type;
  std::string_view member;
};

/// A component of the prototype.
struct Piece {
  Piece(const ComponentType& componentType, Object& object, const XmlElement& source)
      : type(componentType.name), component(object.Add(componentType.make())), schema(component), element(source) {}

  bool Answers(const MemberName& name) const { return name.type.empty() || name.type == type; }
  bool IsOn(const Object& object) const { return component.object == &object; }

  std::string_view type;
  // Members are initialised in the order they are declared, so `component` has to stay above
  // `schema`, which is built from it.
  Component& component;
  Schema schema;
  const XmlElement& element;
};

/// The key in "{Key}". Patterns such as "{0}" and "{a}/{b}" are none.
std::optional<std::string_view> TextKey(std::string_view value) {
  // The first closing brace must be the last character: "{Play}" gives "Play", but "{a}/{b}"
  // closes too early. What passes has at least two characters, so `value[1]` exists.
  if (!value.starts_with('{') || value.find('}') != value.size() - 1) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(value[1]))) return std::nullopt;
  return value.substr(1, value.size() - 2);
}

class PrototypeBuilder {
 public:
  explicit PrototypeBuilder(const Template::TextLookup& lookUpText) : lookUpText_(lookUpText) {}

  void Build(const XmlElement& root, Object& object) {
    MakeTree(root, object);
    for (const auto& [element, each] : objects_) {
      for (const XmlAttribute& attribute : element->attributes) Apply(attribute, *each);
    }
    // Validation waits until the whole tree is filled in, since a component may be linked to
    // others whose attributes come later.
    for (const Piece& piece : pieces_) piece.element.place.Blame(piece.type, [&] { piece.component.Validate(); });
  }

 private:
  // Walks the tree depth first, parents before children, and so fixes the order of `objects_` and
  // `pieces_`. A child is named after its tag until a "name" attribute changes that.
  void MakeTree(const XmlElement& element, Object& object) {
    objects_.emplace_back(&element, &object);
    // Assigns only the `Placement` base of the object and leaves the rest of it alone. `Apply`
    // skips these attributes because they are dealt with here.
    static_cast<Placement&>(object) = ReadPlacement(element);
    // A tag other than "Object" is itself a component type. It is added ahead of those in
    // "script", so it comes first when several components have a field of the same name.
    if (element.tag != "Object") AddComponent(element.tag, element.place, element, object);
    for (const XmlAttribute& attribute : element.attributes) {
      if (attribute.name != "script") continue;
      for (const std::string_view type : Words(attribute.value)) AddComponent(type, attribute.place, element, object);
    }
    for (const XmlElement& child : element.children) MakeTree(child, *Object::Create(child.tag, &object));
  }

  void AddComponent(std::string_view name, const SourcePlace& place, const XmlElement& element, Object& object) {
    const ComponentType* type = ComponentType::Named(name);
    // `Fail` must not return, as `type` is dereferenced next.
    if (!type) place.Fail(fmt::format("there is no component \"{}\"", name));
    pieces_.emplace_back(*type, object, element);
  }

  void Apply(const XmlAttribute& attribute, Object& object) const {
    const std::string& name = attribute.name;
    if (name == "script" || IsPlacementAttribute(name)) return;
    attribute.place.Blame(name, [&] {
      if (name == "name") {
        object.name = attribute.value;
      } else if (name == "active") {
        object.SetActive(Flag(attribute.value));
      } else if (name == "bind") {
        for (const std::string_view link : Words(attribute.value)) Bind(link, object);
      } else {
        SetField(MemberName(name), attribute.value, object);
      }
    });
  }

  static bool Flag(std::string_view text) {
    bool flag = false;
    ParseField(text, flag);
    return flag;
  }

  // The first component on the object that has the field gets the value, and later ones of the
  // same name are left alone. A type in front of the dot picks another.
  void SetField(const MemberName& name, std::string_view value, const Object& object) const {
    for (const Piece& piece : pieces_) {
      if (!piece.IsOn(object) || !piece.Answers(name)) continue;
      // Taken by the first component that answers to the name, without a look at its schema, so
      // with several components only "Type.enabled" reaches the later ones.
      if (name.member == "enabled") return piece.component.SetEnabled(Flag(value));
      const FieldSlot* field = piece.schema.FindField(name.member);
      // Link fields are passed over here, because they are filled through "bind" on the object
      // they point to.
      if (!field || field->operations->bind) continue;
      // Plain values go through the text lookup; the text of an action does not.
      if (!field->operations->isAction) return field->operations->parse(field->address, LookedUp(value));
      *static_cast<Action*>(field->address) = MakeAction(value, object);
      return;
    }
    throw std::invalid_argument("no component of this object has such a field");
  }

  std::string LookedUp(std::string_view value) const {
    const std::optional<std::string_view> key = TextKey(value);
    // Without a lookup, "{Play}" stays as it is written. With one, an unknown key is an error.
    if (!key || !lookUpText_) return std::string(value);
    std::optional<std::string> text = lookUpText_(*key);
    if (!text) throw std::invalid_argument(fmt::format("there is no text \"{}\"", *key));
    return std::move(*text);
  }

  // Works from the far end: the attribute stands on the object to be linked to, and the field that
  // receives it belongs to a component on that object or above.
  void Bind(std::string_view link, Object& target) const {
    const MemberName name(link);
    const Piece* owner = Nearest(name, target, [&](const Schema& schema) {
      const FieldSlot* field = schema.FindField(name.member);
      return field && field->operations->bind;
    });
    if (!owner) throw std::invalid_argument(fmt::format("no component here or above has a link \"{}\"", link));
    const FieldSlot& field = *owner->schema.FindField(name.member);
    // The link exists, but `bind` answers false when the target has nothing that fits it.
    if (!field.operations->bind(field.address, target)) {
      throw std::invalid_argument(
          fmt::format("this object lacks the component that {}.{} links to", owner->type, name.member));
    }
  }

  // Reads "Type.handler:argument", where the type and the argument may be left out.
  // "Shop.Open:gold1" looks for `Open` on a `Shop` and passes "gold1". Only the first colon
  // splits, so an argument may contain more of them. Empty text gives an action that calls
  // nothing.
  Action MakeAction(std::string_view text, const Object& object) const {
    if (text.empty()) return {};
    const std::size_t colon = text.find(':');
    const std::string_view handler = text.substr(0, colon);
    const MemberName name(handler);
    const Piece* owner = Nearest(name, object, [&](const Schema& schema) { return schema.FindHandler(name.member); });
    if (!owner) throw std::invalid_argument(fmt::format("no component here or above has a handler \"{}\"", handler));
    Action action{&owner->component, std::string(name.member)};
    if (colon != std::string_view::npos) {
      action.argument = text.substr(colon + 1);
      // Checked while building, so a bad argument is reported with its attribute rather than when
      // the action runs. "Open:" has its empty argument checked too, "Open" has none to check.
      owner->schema.FindHandler(name.member)->checkArgument(action.argument);
    }
    return action;
  }

  /// The component on `start` or the closest above it that has the member. Failing that, one that is named by its type
  /// may be anywhere, and the closest relative is taken.
  template <class HasMember>
  const Piece* Nearest(const MemberName& name, const Object& start, HasMember hasMember) const {
    const auto search = [&](auto isInReach) -> const Piece* {
      // Climbs from `start` to the root and takes the first match at the lowest level. Within a
      // level, the order of `pieces_` decides.
      for (const Object* level = &start; level; level = level->Parent().Get()) {
        for (const Piece& piece : pieces_) {
          if (isInReach(piece, *level) && piece.Answers(name) && hasMember(piece.schema)) return &piece;
        }
      }
      return nullptr;
    };
    const Piece* above = search([](const Piece& piece, const Object& level) { return piece.IsOn(level); });
    // A bare member name stops here, so it never picks up a component from a neighbouring branch
    // by accident.
    if (above || name.type.empty()) return above;
    // Now each level covers everything below it. From root/left/button, a component on root/right
    // is found once the climb reaches the root.
    return search([](const Piece& piece, const Object& level) { return piece.component.object->IsInside(level); });
  }

  // Borrowed from the caller, which is enough because the builder lives only as long as one build.
  const Template::TextLookup& lookUpText_;
  std::vector<std::pair<const XmlElement*, Object*>> objects_;
  std::deque<Piece> pieces_;
};

}  // namespace

Ref<Object> BuildPrototype(const XmlElement& root, const Template::TextLookup& lookUpText) {
  const Ref<Object> prototype = Object::CreateDormant(root.tag);
  try {
    PrototypeBuilder(lookUpText).Build(root, *prototype);
  } catch (...) {
    // The objects made so far hang below the prototype, so they are cleared away with it before
    // the error travels on.
    prototype->Destroy();
    throw;
  }
  return prototype;
}

}  // namespace mirvo::detail
