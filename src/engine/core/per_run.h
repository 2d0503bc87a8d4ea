// State that lasts for one run of the game. Use it in place of a mutable global: it ends with the `Engine`, so a test
// or a tool can run the game many times in one process, each time from nothing.
#pragma once

#include <memory>

namespace mirvo {
namespace detail {

template <class T>
inline T* perRunInstance = nullptr;

void AdoptPerRunState(std::shared_ptr<void> state, void (*forget)());

/// Destroys all of it, the youngest first.
void EndPerRunState();

}  // namespace detail

/// The run's one `T`, made on first use. Main thread only.
template <class T>
T& PerRun() {
  if (!detail::perRunInstance<T>) [[unlikely]] {
    auto state = std::make_shared<T>();
    detail::perRunInstance<T> = state.get();
    detail::AdoptPerRunState(std::move(state), [] { detail::perRunInstance<T> = nullptr; });
  }
  return *detail::perRunInstance<T>;
}

/// The run's `T` if it has been made, or null.
template <class T>
T* PerRunIfMade() {
  return detail::perRunInstance<T>;
}

}  // namespace mirvo
