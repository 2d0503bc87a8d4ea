#include "engine/core/guarded_action.h"

#include <string>
#include <utility>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"

namespace mirvo {
namespace {

struct ActionFaults {
  ActionFaultListener listener;
};

}  // namespace

bool GuardedAction(const std::function<void()>& action, std::function<void()> again, std::string_view prefix) {
  try {
    action();
    return true;
  } catch (const std::exception& fault) {
    Logger::Write(LogType::Exception, std::string(prefix) + fault.what());
    HearFailedAction(fault, std::move(again));
    return false;
  }
}

void HearFailedAction(const std::exception& fault, std::function<void()> again) {
  // A copy, so that a listener which sets another one meanwhile can't pull it from under its own call.
  const ActionFaultListener listener = PerRun<ActionFaults>().listener;
  if (listener) Guarded([&] { listener(fault, std::move(again)); }, "The failure of an action went unheard: ");
}

bool GuardedAction(const std::function<void()>& action, std::string_view prefix) {
  return GuardedAction(action, action, prefix);
}

void SetActionFaultListener(ActionFaultListener listener) { PerRun<ActionFaults>().listener = std::move(listener); }

}  // namespace mirvo
