/*
 * Holds two sets of signals, one by event for all windows and one by window name and event, and
 * sends each dispatched event through both. The tables belong to the current run through PerRun.
 */
#include "framework/ui/ui_system_event.h"

#include <map>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"

namespace mirvo {
namespace {

using CallbacksByEvent = std::map<UIEvent, Signal<Ref<UIWindowBase>, const Args&>>;

struct Followers {
  CallbacksByEvent s_allUIEvents;
  StringMap<CallbacksByEvent> s_singleUIEvents;
};

}  // namespace

void UISystemEvent::RegisterAllUIEvent(UIEvent event, UICallBack callback) {
  PerRun<Followers>().s_allUIEvents[event].Add(std::move(callback));
}

void UISystemEvent::RemoveAllUIEvent(UIEvent event, const UICallBack& callback) {
  PerRun<Followers>().s_allUIEvents[event].Remove(callback);
}

void UISystemEvent::RegisterEvent(const std::string& windowName, UIEvent event, UICallBack callback) {
  PerRun<Followers>().s_singleUIEvents[windowName][event].Add(std::move(callback));
}

void UISystemEvent::Dispatch(Ref<UIWindowBase> window, UIEvent event, const Args& args) {
  if (!window) return Logger::Error("Dispatch l_UI is null!");
  auto& followers = PerRun<Followers>();
  followers.s_allUIEvents[event](window, args);
  // Indexing creates an empty signal when nobody follows the event, so no lookup check is needed.
  followers.s_singleUIEvents[window->UIName()][event](window, args);
}

}  // namespace mirvo
