// What the phone's host application does beside the game, played by the local services: work that it does once the
// messages it has sent the game so far have been delivered.
#pragma once

#include <functional>

namespace mirvo {

/// Runs `action` on the main thread once every message sent so far with `Application::SendMessage` has been handled.
/// So a local service can let go of what it has told the game only when the game has heard it. A run that ends first
/// never runs it.
void AfterMessages(std::function<void()> action);

}  // namespace mirvo
