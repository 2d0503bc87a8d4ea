// Hands input events to whoever listens under their keys, through one dispatcher for each class of event. It is for
// listeners that know a control only by name: templates wire their buttons directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/logger.h"
#include "engine/core/string_map.h"
#include "framework/input/input_events.h"

namespace mirvo {

template <class T>
using InputEventHandle = Callback<const T&>;
/// Hears events of every class, with their keys.
using InputEventCallBack = Callback<const std::string&, const IInputEventBase&>;

class IInputDispatcher {
 public:
  virtual ~IInputDispatcher() = default;

  InputEventCallBack m_OnAllEventDispatch;

  virtual void AddListener(const std::string& eventKey, InputEventHandle<IInputEventBase> handle) = 0;
  /// Throws for a handler that was never added.
  virtual void RemoveListener(const std::string& eventKey, const InputEventHandle<IInputEventBase>& handle) = 0;
  /// An exception from a listener is logged. Throws for an event of another class.
  virtual void Dispatch(const IInputEventBase& event) = 0;
};

template <class T>
class InputDispatcher final : public IInputDispatcher {
 public:
  /// Hears every event of this class.
  Signal<const T&> OnEventDispatch;

  void AddListener(const std::string& eventKey, InputEventHandle<T> handle) {
    m_Listeners[eventKey].Add(std::move(handle));
  }

  void RemoveListener(const std::string& eventKey, const InputEventHandle<T>& handle) {
    m_Listeners[eventKey].Remove(handle);
  }

  void AddListener(const std::string& eventKey, InputEventHandle<IInputEventBase> handle) override {
    if (!WrapperOf(handle)) m_ListenerHash.push_back({handle, Unowned([handle](const T& event) { handle(event); })});
    AddListener(eventKey, *WrapperOf(handle));
  }

  void RemoveListener(const std::string& eventKey, const InputEventHandle<IInputEventBase>& handle) override {
    if (const InputEventHandle<T>* wrapper = WrapperOf(handle)) return RemoveListener(eventKey, *wrapper);
    throw std::invalid_argument("RemoveListener Exception: dont find Listener Hash ! eventKey: ->" + eventKey + "<-");
  }

  void Dispatch(const IInputEventBase& event) override {
    const T& typed = dynamic_cast<const T&>(event);
    Guarded([&] { m_Listeners[event.EventKey()](typed); });
    Guarded([&] { OnEventDispatch(typed); });
    Guarded([&] { m_OnAllEventDispatch(event.EventKey(), event); });
  }

 private:
  struct Wrapped {
    InputEventHandle<IInputEventBase> handle;
    InputEventHandle<T> wrapper;
  };

  const InputEventHandle<T>* WrapperOf(const InputEventHandle<IInputEventBase>& handle) const {
    const auto found = std::ranges::find(m_ListenerHash, handle, &Wrapped::handle);
    return found == m_ListenerHash.end() ? nullptr : &found->wrapper;
  }

  StringMap<Signal<const T&>> m_Listeners;
  std::vector<Wrapped> m_ListenerHash;
};

class InputManager {
 public:
  /// Makes the dispatchers of the interface's events, so that they can be found by name. A lookup by name does so too.
  static void Init();

  /// Hears every event of every class.
  static Signal<const std::string&, const IInputEventBase&>& OnEventDispatch();

  /// By the name of the event's class. Throws for a name that has none.
  static IInputDispatcher& GetDispatcher(const std::string& name);
  template <class T>
  static InputDispatcher<T>& GetDispatcher() {
    const std::string name = TypeName(typeid(T));
    IInputDispatcher* known = Find(name);
    return static_cast<InputDispatcher<T>&>(known ? *known : Register(name, std::make_unique<InputDispatcher<T>>()));
  }

  static void Dispatch(const std::string& name, const IInputEventBase& event) { GetDispatcher(name).Dispatch(event); }
  template <class T>
  static void Dispatch(const T& event) {
    GetDispatcher<T>().Dispatch(event);
  }

  template <class T>
  static void AddListener(const std::string& eventKey, InputEventHandle<T> handle) {
    GetDispatcher<T>().AddListener(eventKey, std::move(handle));
  }
  template <class T>
  static void RemoveListener(const std::string& eventKey, const InputEventHandle<T>& handle) {
    GetDispatcher<T>().RemoveListener(eventKey, handle);
  }
  template <class T>
  static void AddAllEventListener(InputEventHandle<T> handle) {
    GetDispatcher<T>().OnEventDispatch.Add(std::move(handle));
  }
  template <class T>
  static void RemoveAllEventListener(const InputEventHandle<T>& handle) {
    GetDispatcher<T>().OnEventDispatch.Remove(handle);
  }

 private:
  static IInputDispatcher* Find(const std::string& name);
  static IInputDispatcher& Register(const std::string& name, std::unique_ptr<IInputDispatcher> dispatcher);
};

}  // namespace mirvo
