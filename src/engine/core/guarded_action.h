// What the player does (a tap's handler, a window's opening, an answer they waited for) runs guarded as an action: a
// failure ends it and is logged, and the game's one listener of failed actions hears it with a way to run the action
// once more. The game uses that to offer Try Again where a save was refused, so that no action stops half way.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace mirvo {

/// Runs an action. An exception is logged after `prefix`, and the listener hears it with `again`, which runs the
/// action once more (nothing where it is empty). Answers whether the action ran to its end.
bool GuardedAction(const std::function<void()>& action, std::function<void()> again, std::string_view prefix = {});
/// The same for an action that is run again as it is.
bool GuardedAction(const std::function<void()>& action, std::string_view prefix = {});

/// Tells the listener of an action that failed, and was logged, by other means than `GuardedAction`.
void HearFailedAction(const std::exception& fault, std::function<void()> again);

/// What the game does with an action that failed, and how to run it again. One for the run; it runs on the main thread,
/// after the failure is logged.
using ActionFaultListener = std::function<void(const std::exception& fault, std::function<void()> again)>;
void SetActionFaultListener(ActionFaultListener listener);

}  // namespace mirvo
