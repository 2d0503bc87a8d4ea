/*
 * Keeps the scene tree, in which parents own their children and plain pointers lead back up to a
 * top that has no parent. An object moves by `Detach` and `Adopt`, and has no parent in between.
 * Creating, moving and switching objects end in `UpdateActivity`, which first settles the flags of
 * the subtree and then prepares, wakes and enables the affected components.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/scene/world.h"

namespace mirvo {

using detail::World;

namespace {

Object* FindActive(const Object& under, std::string_view name) {
  for (const auto& child : under.ChildrenView()) {
    // Covers switched-off ancestors too, since the walk never goes below an inactive object.
    if (!child->IsActive()) continue;
    if (child->name == name) return child.get();
    if (Object* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void Placement::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = sizeDelta = {0, 0};
}

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
  Object& object = (parent ? *parent : Top()).Adopt(std::make_unique<Object>(std::move(name)));
  object.UpdateActivity();
  return &object;
}

Ref<Object> Object::CreateDormant(std::string name) { return Create(std::move(name), &World::Get().shelf); }
Ref<Object> Object::Find(std::string_view name) { return FindActive(Top(), name); }
Object& Object::Top() { return World::Get().top; }

void Object::SetPosition(Vec2 position) { SetLocalPosition(parent_->LocalToWorld().Inverse().Point(position)); }

Affine Object::LocalToWorld() const { return parent_ ? parent_->LocalToWorld() * TransformIn(ParentRect()) : Affine{}; }

// A root does have a parent, the top, but the top has none itself; that tells a root apart and
// keeps the top hidden from callers.
Ref<Object> Object::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

void Object::SetParent(Ref<Object> parent, Keep keep) {
  Object& target = parent ? *parent : Top();
  // Checked before anything is touched: a loop would cut the subtree off from the top and leave it
  // owning itself.
  if (&target == this || target.IsInside(*this)) throw std::logic_error(Path() + " can't be put inside itself");
  // Has to be taken while the old parent is still attached, as the way up is lost with `Detach`.
  const Affine world = keep == Keep::World ? LocalToWorld() : Affine{};
  // Becoming a child gives up the kept state; becoming a root leaves it as it was.
  kept_ = kept_ && !parent;
  target.Adopt(Detach());
  if (keep == Keep::World) {
    const Affine local = target.LocalToWorld().Inverse() * world;
    // Measures from the anchors in the new parent, so the object must have been adopted by now.
    SetLocalPosition(local.origin);
    // A mirrored object stays mirrored along x. One that has collapsed keeps its angle.
    const float mirror = local.Determinant() < 0 ? -1.0f : 1.0f;
    // With axes x = (-2, 0) and y = (0, 3) the determinant is -6, so the scale becomes (-2, 3) and
    // the rotation 0.
    scale = {Length(local.x) * mirror, Length(local.y)};
    if (scale.x != 0) rotation = Degrees(std::atan2(local.x.y * mirror, local.x.x * mirror));
  }
  UpdateActivity();
}

bool Object::IsInside(const Object& ancestor) const {
  return parent_ && (parent_ == &ancestor || parent_->IsInside(ancestor));
}

int Object::SiblingIndex() const {
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  Object& parent = *parent_;
  parent.Adopt(Detach());
  auto& siblings = parent.children_;
  // The object is last after `Adopt` and is rotated into its place: A, C, D, B with index 2 gives
  // A, C, B, D. An index out of range ends up at the nearer end.
  std::rotate(siblings.begin() + std::clamp(index, 0, parent.ChildCount() - 1), siblings.end() - 1, siblings.end());
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(child.get());
  return children;
}

Ref<Object> Object::Child(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children_) {
    if (child->name != path.substr(0, slash)) continue;
    // The first child of that name decides. A later one with the same name is not tried, even if
    // the rest of the path leads nowhere.
    return slash == std::string_view::npos ? child.get() : child->Child(path.substr(slash + 1));
  }
  return {};
}

Ref<Object> Object::Descendant(std::string_view descendantName) const {
  for (const auto& child : children_) {
    if (child->name == descendantName) return child.get();
    // The whole subtree of an earlier child is searched before the next child, so a deep match can
    // win over a direct child further on.
    if (const Ref<Object> found = child->Descendant(descendantName)) return found;
  }
  return {};
}

std::string Object::Path() const { return Parent() ? parent_->Path() + "/" + name : name; }

void Object::SetActive(bool active) {
  active_ = active;
  UpdateActivity();
}

void Object::Destroy(float delay) { World::Get().Doom(*this, delay); }

void Object::DestroyChildren() {
  for (const auto& child : children_) child->Destroy();
}

void Object::KeepAcrossScenes() {
  if (Parent()) SetParent({}, Keep::World);
  kept_ = true;
}

Component& Object::Add(std::unique_ptr<Component> component) {
  Component& added = *components_.emplace_back(std::move(component));
  added.object = this;
  // Needs `object` to be set, and goes before `UpdateLiveness`, since a component that is not
  // awake can't become live.
  added.WakeIfDue();
  added.UpdateLiveness();
  return added;
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
  child->parent_ = this;
  return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Object> Object::Detach() {
  auto& siblings = parent_->children_;
  const auto place = siblings.begin() + SiblingIndex();
  // Takes ownership out of the list first; erasing the slot would otherwise destroy the object.
  std::unique_ptr<Object> self = std::move(*place);
  siblings.erase(place);
  parent_ = nullptr;
  return self;
}

void Object::UpdateActivity() {
  // The flags of the whole subtree are settled first, because the events may change the tree again.
  std::vector<Ref<Component>> affected;
  MarkActivity(affected);
  // Three separate passes, so that the affected components have all had their turn at one step
  // before the first of them takes the next.
  for (const Ref<Component>& component : affected) component->PrepareIfDue();
  for (const Ref<Component>& component : affected) component->WakeIfDue();
  for (const Ref<Component>& component : affected) component->UpdateLiveness();
}

void Object::MarkActivity(std::vector<Ref<Component>>& affected) {
  const bool active = active_ && !dying_ && parent_->activeInTree_;
  // An unchanged object ends the descent: what is below depends on its own flags and on this
  // result, so nothing there changes either.
  if (active == activeInTree_) return;
  activeInTree_ = active;
  for (const auto& component : components_) affected.emplace_back(component.get());
  for (const auto& child : children_) child->MarkActivity(affected);
}

}  // namespace mirvo
