// Weak handles. The scene tree owns objects and objects own components; everything else keeps a `Ref`, which tests
// false once its target is gone and throws when it is dereferenced then.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace mirvo {

/// Thrown when an empty or dead `Ref` is dereferenced.
class DeadReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Names one `Tracked` for all time: its slot is reused after it dies, but under another generation.
/// It may be copied on any thread, and asked on the main thread only.
class LifeId {
 public:
  bool Alive() const { return generations_[slot_] == generation_; }
  /// Whether it ever named anything, alive or not.
  bool Assigned() const { return slot_ != 0; }
  bool operator==(const LifeId&) const = default;

 private:
  friend class Tracked;
  static const std::uint32_t* generations_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

/// Base of whatever a `Ref` may point to or a `Callback` may belong to. Made and destroyed on the main thread.
class Tracked {
 public:
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  LifeId Life() const { return life_; }

  /// How many there are now, of every kind: what grows when something is kept that should go.
  static int LiveCount();

 protected:
  Tracked();
  ~Tracked();

 private:
  LifeId life_;
};

namespace detail {
[[noreturn]] void ThrowDeadReference(const std::type_info& handle, bool wasAssigned);
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->Life() : LifeId{}) {}

  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or null. The pointer is good until the end of the frame.
  T* Get() const { return life_.Alive() ? target_ : nullptr; }
  explicit operator bool() const { return life_.Alive(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!life_.Alive()) detail::ThrowDeadReference(typeid(Ref), life_.Assigned());
    return target_;
  }

  /// The same target as a derived type; empty when it is of another.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  LifeId Life() const { return life_; }

  /// Dead and empty handles are all equal.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target_ = nullptr;
  LifeId life_;
};

}  // namespace mirvo
