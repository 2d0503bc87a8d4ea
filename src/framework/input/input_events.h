// What `InputManager` dispatches. An event of the interface has the key "window.control.extra.Kind", under which its
// listeners are found.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace mirvo {

// A member's name ends the event's key and stands in its JSON, so renaming a member changes both.
MIRVO_ENUM(InputUIEventType, Click, Scroll, PressDown, PressUp, LongPress, BeginDrag, Drag, EndDrag);

// Has to be polymorphic: a dispatcher recovers the concrete class by a dynamic cast, and the
// default key comes from the dynamic type.
class IInputEventBase {
 public:
  virtual ~IInputEventBase() = default;

  float m_t = 0;

  /// `GetEventKey`, worked out once.
  const std::string& EventKey() const;

  // Makes the next `EventKey` call build the key again. The names and positions of the derived
  // classes stay as they are.
  virtual void Reset();
  /// The name of the class.
  virtual std::string GetEventKey() const;
  /// As a JSON object.
  virtual std::string Serialize() const;

 protected:
  /// The members of that object, joined by commas.
  virtual std::string JsonMembers() const;

 private:
  // Mutable because the const `EventKey` fills it; empty means not built yet. A name changed after
  // that does not reach the key until `Reset`.
  mutable std::string m_eventKey;
};

class InputUIEventBase : public IInputEventBase {
 public:
  InputUIEventBase(InputUIEventType type, std::string uiName, std::string componentName, std::string pram = {})
      : m_name(std::move(uiName)), m_compName(std::move(componentName)), m_type(type), m_pram(std::move(pram)) {}

  std::string m_name;
  std::string m_compName;
  InputUIEventType m_type;
  std::string m_pram;

  std::string GetEventKey() const override;

 protected:
  std::string JsonMembers() const override;
  /// With a comma before it.
  static std::string JsonMember(std::string_view name, Vec2 value);
};

template <InputUIEventType kType>
class InputUIEvent : public InputUIEventBase {
 public:
  InputUIEvent(std::string uiName, std::string componentName, std::string pram = {})
      : InputUIEventBase(kType, std::move(uiName), std::move(componentName), std::move(pram)) {}

  using InputUIEventBase::GetEventKey;
  // Asks a temporary event for its key, so listeners and events share one format: "Shop" and "Buy"
  // give "Shop.Buy..Click" for a click. The using declaration above keeps the inherited member
  // visible beside this overload.
  static std::string GetEventKey(std::string uiName, std::string componentName, std::string pram = {}) {
    return InputUIEvent(std::move(uiName), std::move(componentName), std::move(pram)).GetEventKey();
  }
};

// Takes no `pram`, so its key matches the one that `InputUIEventProxy::GetListener` builds from
// two names.
template <InputUIEventType kType>
class InputUIDragEvent : public InputUIEvent<kType> {
 public:
  InputUIDragEvent(std::string uiName, std::string componentName, Vec2 position, Vec2 delta)
      : InputUIEvent<kType>(std::move(uiName), std::move(componentName)), m_dragPosition(position), m_delta(delta) {}

  Vec2 m_dragPosition;
  Vec2 m_delta;

 private:
  std::string JsonMembers() const override {
    // The qualified call bypasses virtual dispatch, which would lead back here without end.
    // `this->` is needed because `JsonMember` comes from a dependent base.
    return InputUIEventBase::JsonMembers() + this->JsonMember("m_dragPosition", m_dragPosition) +
           this->JsonMember("m_delta", m_delta);
  }
};

// A type of its own gets a dispatcher of its own. Inherited constructors keep the access they have
// in the base, so they are public here although the using declaration stands in a private section;
// the same holds for the classes below.
class InputUIOnClickEvent : public InputUIEvent<InputUIEventType::Click> {
  using InputUIEvent::InputUIEvent;
};

class InputUILongPressEvent : public InputUIEvent<InputUIEventType::LongPress> {
  using InputUIEvent::InputUIEvent;
};

class InputUIOnScrollEvent : public InputUIEvent<InputUIEventType::Scroll> {
 public:
  InputUIOnScrollEvent(std::string uiName, std::string componentName, Vec2 position)
      : InputUIEvent(std::move(uiName), std::move(componentName)), m_pos(position) {}

  Vec2 m_pos;

 private:
  std::string JsonMembers() const override { return InputUIEventBase::JsonMembers() + JsonMember("m_pos", m_pos); }
};

// The three phases carry the same data and differ in type and kind, so each is listened to
// separately.
class InputUIOnBeginDragEvent : public InputUIDragEvent<InputUIEventType::BeginDrag> {
  using InputUIDragEvent::InputUIDragEvent;
};

class InputUIOnDragEvent : public InputUIDragEvent<InputUIEventType::Drag> {
  using InputUIDragEvent::InputUIDragEvent;
};

class InputUIOnEndDragEvent : public InputUIDragEvent<InputUIEventType::EndDrag> {
  using InputUIDragEvent::InputUIDragEvent;
};

}  // namespace mirvo
