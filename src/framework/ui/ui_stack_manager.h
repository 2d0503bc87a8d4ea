// The order in which the windows of each type were opened. A closing window stays on its stack until its exit animation
// is over.
#pragma once

#include <vector>

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class UIStackManager : public Component {
 public:
  /// The last is on top.
  using Stack = std::vector<Ref<UIWindowBase>>;

  Stack m_normalStack;
  Stack m_fixedStack;
  Stack m_popupStack;
  Stack m_topBarStack;

  void OnUIOpen(Ref<UIWindowBase> window);
  void OnUIClose(Ref<UIWindowBase> window);

  /// Empty when the stack is. Throws for `GameUI`.
  Ref<UIWindowBase> GetLastUI(UIType type);
  void CloseLastUIWindow(UIType type);

 private:
  /// Null for `GameUI`.
  Stack* StackOf(UIType type);
};

}  // namespace mirvo
