#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace mirvo {

/// A call to a component's handler by name, as a template wires it: `click="OnClickPlay"`, or with a fixed argument
/// `click="OnClickTab:2"`. Unlike a `Callback` it follows its target into a copy, and tools can read its name.
struct Action {
  Ref<Component> target;
  std::string handler;
  std::string argument;

  explicit operator bool() const { return bool(target); }

  /// Does nothing when the target is gone. The handler runs as a `GuardedAction`, which may be offered again.
  void operator()() const { (*this)(argument); }
  /// For a control that reports a value, in the text form of the handler's parameter.
  void operator()(std::string_view value) const;
};

}  // namespace mirvo
