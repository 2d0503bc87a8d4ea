// How the game reaches an outside service: `Service<Analytics>()` is the run's implementation of that interface. It is
// the interface's `MakeLocal()`, unless a host or a test has put another in its place.
#pragma once

#include <memory>

#include "engine/core/per_run.h"

namespace mirvo {

/// Main thread only.
template <class Interface>
Interface& Service() {
  auto& service = PerRun<std::unique_ptr<Interface>>();
  if (!service) service = Interface::MakeLocal();
  return *service;
}

/// Call it before the game first uses the service.
template <class Interface>
void UseService(std::unique_ptr<Interface> service) {
  PerRun<std::unique_ptr<Interface>>() = std::move(service);
}

}  // namespace mirvo
