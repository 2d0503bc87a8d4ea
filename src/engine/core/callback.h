// Calls that are made later. A callback names its owner and is skipped once that owner is gone, so a lambda that
// captures `this` cannot dangle:
//
//   tween.OnComplete({this, &Candy::Land});
//   tween.OnComplete({this, [this, count] { Land(count); }});
//
// A capturing lambda without an owner does not compile, unless it is wrapped in `Unowned`.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace mirvo {

/// Vouches for a lambda that captures only values and `Ref`s, and so needs no owner.
template <class F>
struct Unowned {
  explicit Unowned(F f) : function(std::move(f)) {}
  F function;
};

namespace detail {

/// A callable may take all of a callback's arguments, or none of them.
template <class F, class... Args>
concept Accepts = std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>;

/// What makes two callbacks equal: the bytes of a function's address, or a serial number that copies share.
using CallbackKey = std::array<std::uintptr_t, 2>;
CallbackKey UniqueCallbackKey();

template <class F>
CallbackKey KeyOf(const F& function) {
  if constexpr (std::is_pointer_v<F> || std::is_member_function_pointer_v<F>) {
    static_assert(sizeof(F) <= sizeof(CallbackKey));
    CallbackKey key{};
    std::memcpy(key.data(), &function, sizeof function);
    return key;
  } else {
    return UniqueCallbackKey();
  }
}

}  // namespace detail

template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  /// A free function, or a lambda that captures nothing.
  template <detail::Accepts<Args...> F>
  requires(std::is_pointer_v<F> || std::is_empty_v<F>) Callback(F function)
      : key_(detail::KeyOf(function)), call_(Adapt(function)) {}

  template <detail::Accepts<Args...> F>
  Callback(Unowned<F> unowned) : key_(detail::UniqueCallbackKey()), call_(Adapt(std::move(unowned.function))) {}

  /// A member function of `owner`, or any callable that must not outlive it.
  template <std::derived_from<Tracked> Owner, class F>
  Callback(Owner* owner, F function) : owner_(owner->Life()), key_(detail::KeyOf(function)) {
    if constexpr (!std::is_member_function_pointer_v<F>) {
      call_ = Adapt(std::move(function));
    } else if constexpr (std::is_invocable_v<F, Owner*, Args...>) {
      call_ = Adapt([owner, function](Args... args) { (owner->*function)(std::forward<Args>(args)...); });
    } else {
      call_ = Adapt([owner, function](Args...) { (owner->*function)(); });
    }
  }

  template <class Owner, class F>
  Callback(const Ref<Owner>& owner, F function) : Callback(&*owner, std::move(function)) {}

  /// Whether a call would reach anything.
  explicit operator bool() const { return call_ && (!owner_.Assigned() || owner_.Alive()); }

  void operator()(Args... args) const {
    if (!*this) return;
    // Held for the length of the call, which may clear or replace this very callback.
    const SharedFunction held = call_;
    (*held)(std::forward<Args>(args)...);
  }

  /// True for the same function of the same owner, and for copies of one lambda callback.
  bool operator==(const Callback& other) const { return owner_ == other.owner_ && key_ == other.key_; }

 private:
  using Function = std::function<void(Args...)>;
  using SharedFunction = std::shared_ptr<const Function>;

  template <class F>
  static SharedFunction Adapt(F function) {
    if constexpr (std::is_invocable_v<F&, Args...>) {
      return std::make_shared<Function>(std::move(function));
    } else {
      return std::make_shared<Function>([function = std::move(function)](Args...) mutable { function(); });
    }
  }

  LifeId owner_;
  detail::CallbackKey key_{};
  SharedFunction call_;
};

/// Callbacks that are called together, in the order they were added. A change made during a call counts from the
/// next call on. An exception ends the round and reaches the caller.
template <class... Args>
class Signal {
 public:
  void Add(Callback<Args...> callback) {
    std::erase_if(callbacks_, [](const Callback<Args...>& each) { return !each; });
    callbacks_.push_back(std::move(callback));
  }

  /// Removes the last occurrence.
  void Remove(const Callback<Args...>& callback) {
    const auto found = std::find(callbacks_.rbegin(), callbacks_.rend(), callback);
    if (found != callbacks_.rend()) callbacks_.erase(std::next(found).base());
  }

  void Clear() { callbacks_.clear(); }
  bool Empty() const { return callbacks_.empty(); }

  void operator()(Args... args) const {
    const std::vector<Callback<Args...>> round = callbacks_;
    for (const Callback<Args...>& callback : round) callback(args...);
  }

 private:
  std::vector<Callback<Args...>> callbacks_;
};

}  // namespace mirvo
