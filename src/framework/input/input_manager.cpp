/*
 * Holds the per-run table of dispatchers, keyed by the type name of their event, and a signal that
 * they all feed. A typed lookup makes a missing dispatcher on the spot. A lookup by name has no
 * type to make one from, so it runs `Init` and looks once more before it throws.
 */
#include "framework/input/input_manager.h"

#include "engine/core/per_run.h"

namespace mirvo {
namespace {

struct Dispatchers {
  StringMap<std::unique_ptr<IInputDispatcher>> s_dispatcher;
  Signal<const std::string&, const IInputEventBase&> s_OnEventDispatch;
};

}  // namespace

void InputManager::Init() {
  // `Init` may run repeatedly, since the typed getter registers a dispatcher only when its name is
  // not found.
  GetDispatcher<InputUIOnClickEvent>();
  GetDispatcher<InputUILongPressEvent>();
  GetDispatcher<InputUIOnScrollEvent>();
  GetDispatcher<InputUIOnBeginDragEvent>();
  GetDispatcher<InputUIOnDragEvent>();
  GetDispatcher<InputUIOnEndDragEvent>();
}

Signal<const std::string&, const IInputEventBase&>& InputManager::OnEventDispatch() {
  return PerRun<Dispatchers>().s_OnEventDispatch;
}

IInputDispatcher& InputManager::GetDispatcher(const std::string& name) {
  if (!Find(name)) Init();
  if (IInputDispatcher* dispatcher = Find(name)) return *dispatcher;
  throw std::invalid_argument(name + " is not IInputDispatcher subclass!");
}

IInputDispatcher* InputManager::Find(const std::string& name) {
  const auto& dispatchers = PerRun<Dispatchers>().s_dispatcher;
  const auto found = dispatchers.find(name);
  return found == dispatchers.end() ? nullptr : found->second.get();
}

IInputDispatcher& InputManager::Register(const std::string& name, std::unique_ptr<IInputDispatcher> dispatcher) {
  dispatcher->m_OnAllEventDispatch = [](const std::string& key, const IInputEventBase& event) {
    OnEventDispatch()(key, event);
  };
  const auto [entry, added] = PerRun<Dispatchers>().s_dispatcher.emplace(name, std::move(dispatcher));
  // `emplace` leaves an existing entry alone, so the earlier dispatcher keeps its listeners.
  if (!added) throw std::logic_error(name + " Dispatcher has exist!");
  return *entry->second;
}

}  // namespace mirvo
