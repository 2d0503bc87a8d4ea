/*
 * Turns the reports of buttons and drag acceptors into events that `InputManager` dispatches. A
 * click record pairs a listener with the button callback that sends its event, so both are added
 * and removed together, while drags are wired straight into the acceptor.
 */
#include "framework/input/input_ui_event_proxy.h"

namespace mirvo {
namespace {

template <class T>
Callback<const PointerEvent&> DragReporter(const std::string& uiName, const std::string& componentName) {
  // The names are captured by value, because the callback outlives the references passed in.
  return Unowned([uiName, componentName](const PointerEvent& pointer) {
    InputManager::Dispatch(T(uiName, componentName, pointer.position, pointer.delta));
  });
}

}  // namespace

void InputButtonClickRegisterInfo::AddListener() const {
  listener.AddListener();
  m_button->clicked.Add(m_OnClick);
}

void InputButtonClickRegisterInfo::RemoveListener() const {
  listener.RemoveListener();
  // The button may be gone by now; the listener is removed either way.
  if (m_button) m_button->clicked.Remove(m_OnClick);
}

InputButtonClickRegisterInfo InputUIEventProxy::GetOnClickListener(Ref<Button> button, const std::string& uiName,
                                                                   const std::string& componentName,
                                                                   const std::string& pram,
                                                                   InputEventHandle<InputUIOnClickEvent> callBack) {
  const InputUIOnClickEvent click(uiName, componentName, pram);
  // Braced initializers are evaluated from left to right, so `EventKey` has cached the key before
  // the lambda copies the event.
  return {{click.EventKey(), std::move(callBack)}, button, Unowned([click] { InputManager::Dispatch(click); })};
}

void InputUIEventProxy::ReportDrags(Ref<DragAcceptor> acceptor, const std::string& uiName,
                                    const std::string& componentName) {
  // Assignment replaces the acceptor's earlier callbacks, so a second call with other names
  // redirects its drags.
  acceptor->m_OnBeginDrag = DragReporter<InputUIOnBeginDragEvent>(uiName, componentName);
  acceptor->m_OnDrag = DragReporter<InputUIOnDragEvent>(uiName, componentName);
  acceptor->m_OnEndDrag = DragReporter<InputUIOnEndDragEvent>(uiName, componentName);
}

}  // namespace mirvo
