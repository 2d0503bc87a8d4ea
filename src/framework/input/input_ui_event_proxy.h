// Joins the controls of a window to `InputManager`: a control's reports become events, and a listener for them is a
// record that can be added and removed again.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "framework/input/drag_acceptor.h"
#include "framework/input/input_manager.h"

namespace mirvo {

template <class T>
struct InputEventRegisterInfo {
  std::string eventKey;
  InputEventHandle<T> callBack;

  void AddListener() const { InputManager::AddListener(eventKey, callBack); }
  void RemoveListener() const { InputManager::RemoveListener(eventKey, callBack); }
};

/// The button reports its clicks for as long as the listener is added.
struct InputButtonClickRegisterInfo {
  InputEventRegisterInfo<InputUIOnClickEvent> listener;
  Ref<Button> m_button;
  Callback<> m_OnClick;

  void AddListener() const;
  void RemoveListener() const;
};

class InputUIEventProxy {
 public:
  /// A record for any kind of event; it is not added yet.
  template <class T>
  static InputEventRegisterInfo<T> GetListener(const std::string& uiName, const std::string& componentName,
                                               InputEventHandle<T> callBack) {
    return {T::GetEventKey(uiName, componentName), std::move(callBack)};
  }

  static InputButtonClickRegisterInfo GetOnClickListener(Ref<Button> button, const std::string& uiName,
                                                         const std::string& componentName, const std::string& pram,
                                                         InputEventHandle<InputUIOnClickEvent> callBack);

  /// Has the acceptor dispatch the three phases of its drags.
  static void ReportDrags(Ref<DragAcceptor> acceptor, const std::string& uiName, const std::string& componentName);
};

}  // namespace mirvo
