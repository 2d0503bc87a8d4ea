// The event bus. A dispatch calls the handlers of its key at once, in the order they were added. The loading scene
// empties the bus at every scene change, so a handler that must outlive a scene adds itself again.
#pragma once

#include <string>
#include <typeindex>

#include "engine/core/callback.h"
#include "engine/core/enum.h"
#include "framework/args.h"

namespace mirvo {

MIRVO_ENUM(GameEventEnum, LanguageChange, GoldChange, LifeChange, ButtonScale, RefreshProp);

using EventHandle = Callback<const Args&>;

/// A member of any named enumeration. Members of different enumerations differ even when their numbers agree.
struct EventKey {
  template <NamedEnum E>
  EventKey(E member) : type(typeid(E)), name(EnumName(member)) {}

  auto operator<=>(const EventKey&) const = default;  // NOLINT(modernize-use-nullptr): there is no pointer

  std::type_index type;
  std::string_view name;
};

class GlobalEvent {
 public:
  /// A persistent handler that is added twice is called twice; one that runs once is added only once.
  static void AddEvent(EventKey type, EventHandle handle, bool isUseOnce = false);
  static void RemoveEvent(EventKey type, const EventHandle& handle);
  /// Removes the handlers that run once or, when there are none, the persistent ones.
  static void RemoveEvent(EventKey type);
  /// An exception is logged. From a persistent handler it also skips the persistent handlers after it.
  static void DispatchEvent(EventKey type, const Args& args = {});

  // Keys that are texts take each handler once, and guard each call by itself.
  static void AddEvent(const std::string& eventKey, EventHandle handle, bool isUseOnce = false);
  static void RemoveEvent(const std::string& eventKey, const EventHandle& handle);
  static void RemoveEvent(const std::string& eventKey);
  /// A key that had handlers that run once loses its persistent ones too.
  static void DispatchEvent(const std::string& eventKey, const Args& args = {});

  /// Leaves only the handlers of text keys that run once.
  static void RemoveAllEvent();
};

/// One registration, kept in order to undo it.
struct EventHandRegisterInfo {
  EventKey m_EventKey;
  EventHandle m_hande;

  void RemoveListener() const { GlobalEvent::RemoveEvent(m_EventKey, m_hande); }
};

}  // namespace mirvo
