// Lets anyone follow the lives of windows: of all of them, or of those with one name.
#pragma once

#include <string>

#include "framework/ui/ui_window_base.h"

namespace mirvo {

MIRVO_ENUM(UIEvent, OnOpen, OnClose, OnHide, OnShow, OnInit, OnDestroy, OnRefresh, OnStartEnterAnim,
           OnCompleteEnterAnim, OnStartExitAnim, OnCompleteExitAnim, OnStartPauseAnim, OnCompletePauseAnim,
           OnStartRestoreAnim, OnCompleteRestoreAnim);

class UISystemEvent {
 public:
  static void RegisterAllUIEvent(UIEvent event, UICallBack callback);
  static void RemoveAllUIEvent(UIEvent event, const UICallBack& callback);
  static void RegisterEvent(const std::string& windowName, UIEvent event, UICallBack callback);

  /// Calls those who follow all windows first.
  static void Dispatch(Ref<UIWindowBase> window, UIEvent event, const Args& args = {});
};

}  // namespace mirvo
