// Runs the windows' animations on the UI root, and takes the steps that follow their completion: the event, the
// window's hook, its status and the caller's callback.
#pragma once

#include "framework/ui/ui_window_base.h"

namespace mirvo {

class UIAnimManager : public Component {
 public:
  void StartEnterAnim(Ref<UIWindowBase> window, UICallBack callBack = {}, Args objs = {});
  void StartExitAnim(Ref<UIWindowBase> window, UICallBack callBack = {}, Args objs = {});
  void StartPauseAnim(Ref<UIWindowBase> window, UICallBack callBack = {}, Args objs = {});

 private:
  using Ending = void (*)(UIWindowBase& window);

  static UIAnimCallBack Completion(Ref<UIWindowBase> window, Ending ending, UICallBack callBack, Args objs);
  static void EndEnterAnim(UIWindowBase& window);
  static void EndExitAnim(UIWindowBase& window);
  static void EndPauserAnim(UIWindowBase& window);
};

}  // namespace mirvo
