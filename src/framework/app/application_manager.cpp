#include "framework/app/application_manager.h"

#include "engine/core/per_run.h"

namespace mirvo {

ApplicationManager::CallbackLists& ApplicationManager::Callbacks() { return PerRun<CallbackLists>(); }

}  // namespace mirvo
