/*
 * Keeps event handlers in four maps of per-run state: persistent and run-once ones, for
 * enumeration keys and for text keys. Persistent handlers of enumeration keys sit in a signal, the
 * others in plain lists that refuse duplicates. A dispatch calls the persistent handlers first and
 * then the run-once ones, whose list is dropped only after its walk.
 */
#include "framework/events/global_event.h"

#include <map>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"

namespace mirvo {
namespace {

template <class Key>
using HandlerLists = std::map<Key, std::vector<EventHandle>>;

struct Bus {
  std::map<EventKey, Signal<const Args&>> mEventDic;
  HandlerLists<EventKey> mUseOnceEventDic;
  HandlerLists<std::string> m_stringEventDic;
  HandlerLists<std::string> m_stringOnceEventDic;
};

void AddUnique(std::vector<EventHandle>& handlers, EventHandle handle, std::string_view key) {
  if (std::ranges::find(handlers, handle) != handlers.end()) {
    Logger::Warn("already existing EventType: {} handle: EventHandle", key);
  } else {
    handlers.push_back(std::move(handle));
  }
}

/// Answers whether the key had a list. The list is looked up again for every step, since a handler may change it.
template <class Key>
bool CallEach(const HandlerLists<Key>& lists, const Key& key, const Args& args) {
  if (!lists.contains(key)) return false;
  // The size is read again at each step, so a handler appended under the same key is reached in
  // this walk: with two at the start, one that the first adds runs at index 2.
  for (std::size_t index = 0; lists.contains(key) && index < lists.at(key).size(); ++index) {
    // A copy, since the call may erase this entry or make the vector reallocate while the handler
    // is still running.
    const EventHandle handle = lists.at(key)[index];
    Guarded([&] { handle(args); });
  }
  return true;
}

}  // namespace

void GlobalEvent::AddEvent(EventKey type, EventHandle handle, bool isUseOnce) {
  Bus& bus = PerRun<Bus>();
  if (isUseOnce) {
    AddUnique(bus.mUseOnceEventDic[type], std::move(handle), type.name);
  } else {
    bus.mEventDic[type].Add(std::move(handle));
  }
}

void GlobalEvent::RemoveEvent(EventKey type, const EventHandle& handle) {
  Bus& bus = PerRun<Bus>();
  if (const auto once = bus.mUseOnceEventDic.find(type); once != bus.mUseOnceEventDic.end()) {
    std::erase(once->second, handle);
    // An emptied list must go, because removal by key alone decides by whether a run-once entry
    // exists.
    if (once->second.empty()) bus.mUseOnceEventDic.erase(once);
  }
  if (const auto kept = bus.mEventDic.find(type); kept != bus.mEventDic.end()) kept->second.Remove(handle);
}

void GlobalEvent::RemoveEvent(EventKey type) {
  Bus& bus = PerRun<Bus>();
  // `erase` returns the number of entries removed, so 0 means that no run-once list was there. A
  // key with both kinds needs two calls to lose both.
  if (bus.mUseOnceEventDic.erase(type) == 0) bus.mEventDic.erase(type);
}

void GlobalEvent::DispatchEvent(EventKey type, const Args& args) {
  Bus& bus = PerRun<Bus>();
  // One guard surrounds the whole signal, so an exception here still lets the run-once handlers
  // below have their turn.
  if (const auto kept = bus.mEventDic.find(type); kept != bus.mEventDic.end()) Guarded([&] { kept->second(args); });
  if (CallEach(bus.mUseOnceEventDic, type, args)) bus.mUseOnceEventDic.erase(type);
}

void GlobalEvent::AddEvent(const std::string& eventKey, EventHandle handle, bool isUseOnce) {
  Bus& bus = PerRun<Bus>();
  AddUnique((isUseOnce ? bus.m_stringOnceEventDic : bus.m_stringEventDic)[eventKey], std::move(handle), eventKey);
}

void GlobalEvent::RemoveEvent(const std::string& eventKey, const EventHandle& handle) {
  Bus& bus = PerRun<Bus>();
  for (HandlerLists<std::string>* lists : {&bus.m_stringEventDic, &bus.m_stringOnceEventDic}) {
    if (const auto found = lists->find(eventKey); found != lists->end()) std::erase(found->second, handle);
  }
}

void GlobalEvent::RemoveEvent(const std::string& eventKey) {
  PerRun<Bus>().m_stringEventDic.erase(eventKey);
  PerRun<Bus>().m_stringOnceEventDic.erase(eventKey);
}

void GlobalEvent::DispatchEvent(const std::string& eventKey, const Args& args) {
  CallEach(PerRun<Bus>().m_stringEventDic, eventKey, args);
  if (CallEach(PerRun<Bus>().m_stringOnceEventDic, eventKey, args)) RemoveEvent(eventKey);
}

void GlobalEvent::RemoveAllEvent() {
  Bus& bus = PerRun<Bus>();
  bus.mEventDic.clear();
  bus.mUseOnceEventDic.clear();
  bus.m_stringEventDic.clear();
}

}  // namespace mirvo
