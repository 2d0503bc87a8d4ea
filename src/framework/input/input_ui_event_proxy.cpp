#include "framework/input/input_ui_event_proxy.h"

namespace mirvo {
namespace {

template <class T>
Callback<const PointerEvent&> DragReporter(const std::string& UIName, const std::string& ComponentName) {
  return Unowned([UIName, ComponentName](const PointerEvent& pointer) {
    InputManager::Dispatch(T(UIName, ComponentName, pointer.position, pointer.delta));
  });
}

}  // namespace

void InputButtonClickRegisterInfo::AddListener() const {
  listener.AddListener();
  m_button->clicked.Add(m_OnClick);
}

void InputButtonClickRegisterInfo::RemoveListener() const {
  listener.RemoveListener();
  if (m_button) m_button->clicked.Remove(m_OnClick);
}

InputButtonClickRegisterInfo InputUIEventProxy::GetOnClickListener(Ref<Button> button, const std::string& UIName,
                                                                   const std::string& ComponentName,
                                                                   const std::string& pram,
                                                                   InputEventHandle<InputUIOnClickEvent> callBack) {
  const InputUIOnClickEvent click(UIName, ComponentName, pram);
  return {{click.EventKey(), std::move(callBack)}, button, Unowned([click] { InputManager::Dispatch(click); })};
}

void InputUIEventProxy::ReportDrags(Ref<DragAcceptor> acceptor, const std::string& UIName,
                                    const std::string& ComponentName) {
  acceptor->m_OnBeginDrag = DragReporter<InputUIOnBeginDragEvent>(UIName, ComponentName);
  acceptor->m_OnDrag = DragReporter<InputUIOnDragEvent>(UIName, ComponentName);
  acceptor->m_OnEndDrag = DragReporter<InputUIOnEndDragEvent>(UIName, ComponentName);
}

}  // namespace mirvo
