/*
 * Clones an object tree into a dormant object and hands it to the parent only once it is complete.
 * The first pass makes blank objects and components and records each original beside its copy. The
 * second copies the field values and uses that record to redirect links, so `CopyTree` must have
 * finished before `CopyFields` starts.
 */
#include <algorithm>

#include "engine/assets/template.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

/// Copies in two passes, because a link may point at something later in the tree.
class TreeCopier {
 public:
  void CopyTree(const Object& original, Object& copy) {
    counterparts_.push_back({&original, &copy});
    // Only the placement, since the copy gets components and children of its own below.
    static_cast<Placement&>(copy) = original;  // NOLINT(cppcoreguidelines-slicing)
    copy.SetActive(original.IsActive());
    for (const auto& component : original.Components()) AddBlank(*component, copy);
    for (const auto& child : original.ChildrenView()) CopyTree(*child, *Object::Create(child->name, &copy));
  }

  void CopyFields() {
    // Sorted by address for the binary search below. A pair added after this would break the
    // order.
    std::ranges::sort(counterparts_, {}, &Pair::original);
    // A link to something outside the copied tree finds no pair and is answered unchanged, so
    // original and copy share that target. A null link stays null the same way.
    const Counterpart counterpart = [this](Tracked* original) {
      const auto found = std::ranges::lower_bound(counterparts_, original, {}, &Pair::original);
      return found != counterparts_.end() && found->original == original ? found->copy : original;
    };
    for (const auto& [original, copy] : components_) {
      const Schema from(*original);
      const Schema to(*copy);
      for (std::size_t index = 0; index < to.Fields().size(); ++index) {
        const FieldSlot& field = to.Fields()[index];
        field.operations->copy(field.address, from.Fields().at(index).address, counterpart);
      }
    }
  }

 private:
  struct Pair {
    const Tracked* original;
    Tracked* copy;
  };

  void AddBlank(Component& original, Object& object) {
    const ComponentType* type = ComponentType::Of(original);
    if (!type) throw std::logic_error(TypeName(typeid(original)) + " can't be copied without MIRVO_COMPONENT");
    Component& copy = object.Add(type->make());
    copy.SetEnabled(original.IsEnabled());
    counterparts_.push_back({&original, &copy});
    components_.emplace_back(&original, &copy);
  }

  std::vector<Pair> counterparts_;
  std::vector<std::pair<Component*, Component*>> components_;
};

}  // namespace

Ref<Object> Copy(const Object& original, Ref<Object> parent) {
  const Ref<Object> copy = Object::CreateDormant(original.name);
  try {
    TreeCopier copier;
    copier.CopyTree(original, *copy);
    copier.CopyFields();
  } catch (...) {
    copy->Destroy();
    throw;
  }
  // Comes last, so that a copy that fails halfway is destroyed without the parent ever having held
  // it.
  copy->SetParent(parent);
  return copy;
}

}  // namespace mirvo
