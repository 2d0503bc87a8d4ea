/*
 * Keeps one stack of windows for each type except GameUI. OnUIOpen and OnUIClose pass over a
 * GameUI window, while GetLastUI throws for that type. CloseLastUIWindow only asks the top window
 * to close, through its OnClickClose.
 */
#include "framework/ui/ui_stack_manager.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(UIStackManager);

void UIStackManager::OnUIOpen(Ref<UIWindowBase> window) {
  if (Stack* stack = StackOf(window->m_UIType)) stack->push_back(window);
}

void UIStackManager::OnUIClose(Ref<UIWindowBase> window) {
  // Removes the window wherever it stands, since the one that closes need not be on top.
  if (Stack* stack = StackOf(window->m_UIType)) std::erase(*stack, window);
}

Ref<UIWindowBase> UIStackManager::GetLastUI(UIType type) {
  const Stack* stack = StackOf(type);
  if (!stack) throw std::invalid_argument("CloseLastUIWindow does not support GameUI");
  return stack->empty() ? nullptr : stack->back();
}

void UIStackManager::CloseLastUIWindow(UIType type) {
  const Ref<UIWindowBase> top = GetLastUI(type);
  // A second press of the back key must not run a closing window's handler again.
  if (top && top->windowStatus != WindowStatus::CloseAnim) top->OnClickClose();
}

UIStackManager::Stack* UIStackManager::StackOf(UIType type) {
  switch (type) {
    case UIType::Fixed: return &m_fixedStack;
    case UIType::Normal: return &m_normalStack;
    case UIType::TopBar: return &m_topBarStack;
    case UIType::PopUp: return &m_popupStack;
    default: return nullptr;
  }
}

}  // namespace mirvo
