// A node of the scene tree: a name, a place in its parent, components and children.
//
// Every object is also a rectangle, anchored in its parent's. Under a canvas the unit is the reference pixel; outside,
// where rectangles are empty and anchors change nothing, it is the world unit.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace mirvo {

/// Where an object is in its parent.
struct Placement {
  /// From the anchors to the pivot.
  Vec2 anchoredPosition{0, 0};
  /// The size, less the distance between the anchors.
  Vec2 sizeDelta{0, 0};
  /// Fractions of the parent's rectangle; the object stretches along an axis on which they differ.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The object's origin, as a fraction of its own rectangle.
  Vec2 pivot{0.5f, 0.5f};
  Vec2 scale{1, 1};
  float rotation = 0;
  /// Multiplies the opacity of everything drawn at or below the object.
  float opacity = 1;

  // These take the parent's `LocalRect`, so that a walk down the tree works each rectangle out once.
  Vec2 AnchorIn(const Rect& parent) const { return parent.At(anchorMin + (anchorMax - anchorMin) * pivot); }
  Rect RectIn(const Rect& parent) const {
    const Vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-size * pivot, size - size * pivot};
  }
  Affine TransformIn(const Rect& parent) const {
    return Affine::From(AnchorIn(parent) + anchoredPosition, rotation, scale);
  }

  /// Fills the parent.
  void Stretch();
};

/// What stays as it is when an object changes its parent.
enum class Keep { Local, World };

class Object final : public Tracked, public Placement {
 public:
  /// An empty object; without a parent it is a root of the current scene.
  static Ref<Object> Create(std::string name, Ref<Object> parent = {});
  /// An object outside the tree, whose components sleep until `SetParent` brings it in.
  static Ref<Object> CreateDormant(std::string name);
  /// The first active object of that name, in tree order. Walks the whole tree.
  static Ref<Object> Find(std::string_view name);
  /// The first `T` on an active object. Walks the whole tree.
  template <class T>
  static Ref<T> FindComponent() {
    return Top().GetInChildren<T>();
  }
  /// The unnamed parent of all roots, for whoever walks the whole tree.
  static Object& Top();

  /// Use `Create`: only the tree may own an object.
  explicit Object(std::string objectName) : name(std::move(objectName)) {}

  std::string name;

  // Place. `anchoredPosition`, `scale`, `rotation` and the rest are the plain fields of `Placement`.
  Vec2 LocalPosition() const { return AnchorIn(ParentRect()) + anchoredPosition; }
  void SetLocalPosition(Vec2 position) { anchoredPosition = position - AnchorIn(ParentRect()); }
  /// In the world.
  Vec2 Position() const { return LocalToWorld().origin; }
  void SetPosition(Vec2 position);
  void SetScale(float uniform) { scale = {uniform, uniform}; }
  /// The object's rectangle around its own origin.
  Rect LocalRect() const { return RectIn(anchorMin == anchorMax ? Rect{} : ParentRect()); }
  Rect WorldBounds() const { return LocalToWorld().Bounds(LocalRect()); }
  Vec2 Size() const { return LocalRect().Size(); }
  void SetSize(Vec2 size) { sizeDelta += size - Size(); }
  Affine LocalToWorld() const;

  // Tree.
  /// Empty for a root.
  Ref<Object> Parent() const;
  /// Becomes the last child, or a root when `parent` is empty.
  void SetParent(Ref<Object> parent, Keep keep = Keep::Local);
  bool IsInside(const Object& ancestor) const;
  int SiblingIndex() const;
  /// Later siblings are drawn over earlier ones.
  void SetSiblingIndex(int index);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// A list of its own, which stays good while the tree changes.
  std::vector<Ref<Object>> Children() const;
  /// For a walk that changes nothing.
  std::span<const std::unique_ptr<Object>> ChildrenView() const { return children_; }
  /// The child of that name, or the descendant at a path of names joined by "/"; inactive ones count.
  Ref<Object> Child(std::string_view path) const;
  /// The first object of that name at any depth below; inactive ones count.
  Ref<Object> Descendant(std::string_view descendantName) const;
  /// The names from the root down, for messages.
  std::string Path() const;

  // Life.
  void SetActive(bool active);
  bool IsActive() const { return active_; }
  /// Active, and so is every ancestor.
  bool IsActiveInTree() const { return activeInTree_; }
  /// At the end of the frame in which `delay` seconds of game time have passed.
  void Destroy(float delay = 0);
  void DestroyChildren();
  /// Makes the object a root that scene changes leave alone.
  void KeepAcrossScenes();

  // Components.
  template <class T>
  Ref<T> Add() {
    return static_cast<T*>(&Add(std::make_unique<T>()));
  }
  Component& Add(std::unique_ptr<Component> component);
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return {};
  }

  /// On this object or the nearest ancestor that has one.
  template <class T>
  Ref<T> GetInParents() const {
    const Ref<T> own = Get<T>();
    return own || !parent_ ? own : parent_->GetInParents<T>();
  }

  /// The first on this object or an active descendant.
  template <class T>
  Ref<T> GetInChildren() const {
    Ref<T> found = Get<T>();
    for (auto child = children_.begin(); !found && child != children_.end(); ++child) {
      if ((*child)->active_) found = (*child)->GetInChildren<T>();
    }
    return found;
  }

  /// All on this object and its descendants, active or not, in tree order.
  template <class T>
  std::vector<Ref<T>> GetAllInChildren() const {
    std::vector<Ref<T>> all;
    Gather(all);
    return all;
  }

 private:
  friend class detail::World;

  template <class T>
  void Gather(std::vector<Ref<T>>& all) const {
    for (const auto& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) all.emplace_back(found);
    }
    for (const auto& child : children_) child->Gather(all);
  }

  Rect ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }
  Object& Adopt(std::unique_ptr<Object> child);
  std::unique_ptr<Object> Detach();
  /// Passes a change of activity down the tree, then tells the components.
  void UpdateActivity();
  void MarkActivity(std::vector<Ref<Component>>& affected);

  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool activeInTree_ = false;
  bool kept_ = false;
  bool dying_ = false;
};

}  // namespace mirvo
