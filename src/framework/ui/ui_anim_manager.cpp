/*
 * Runs a window's enter, exit and pause coroutines on this component. Each start method raises its
 * start event, then hands the window's coroutine a completion object that the coroutine calls when
 * it is done. That object runs the matching ending, which raises the completion event, calls the
 * window's hook and settles its status, and then the caller's callback.
 */
#include "framework/ui/ui_anim_manager.h"

#include "engine/core/logger.h"
#include "engine/scene/schema.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_system_event.h"

namespace mirvo {

MIRVO_COMPONENT(UIAnimManager);

void UIAnimManager::StartEnterAnim(Ref<UIWindowBase> window, UICallBack callBack, Args objs) {
  // Left to finish, a slow pause would hide the window with nothing above it to bring it back.
  window->pauseAnim_.Stop();
  // Cleared before the animation starts, because EndEnterAnim reads it to tell whether another
  // window came on top in the meantime.
  window->covered_ = false;
  UISystemEvent::Dispatch(window, UIEvent::OnStartEnterAnim);
  window->Show();
  StartRoutine(window->EnterAnim(Completion(window, &EndEnterAnim, std::move(callBack), std::move(objs))));
}

void UIAnimManager::StartExitAnim(Ref<UIWindowBase> window, UICallBack callBack, Args objs) {
  UISystemEvent::Dispatch(window, UIEvent::OnStartExitAnim);
  StartRoutine(window->ExitAnim(Completion(window, &EndExitAnim, std::move(callBack), std::move(objs))));
}

void UIAnimManager::StartPauseAnim(Ref<UIWindowBase> window, UICallBack callBack, Args objs) {
  window->pauseAnim_.Stop();
  window->covered_ = true;
  UISystemEvent::Dispatch(window, UIEvent::OnStartPauseAnim);
  // The handle is kept so that a later StartEnterAnim can stop this pause before it hides the
  // window.
  window->pauseAnim_ =
      StartRoutine(window->PauserAnim(Completion(window, &EndPauserAnim, std::move(callBack), std::move(objs))));
}

UIAnimCallBack UIAnimManager::Completion(Ref<UIWindowBase> window, Ending ending, UICallBack callBack, Args objs) {
  return {window, [window, ending, callBack = std::move(callBack), objs = std::move(objs)] {
            // The ending comes first, so the callback already finds the new status.
            ending(*window);
            Guarded([&] { callBack(window, objs); });
          }};
}

void UIAnimManager::EndEnterAnim(UIWindowBase& window) {
  UISystemEvent::Dispatch(&window, UIEvent::OnCompleteEnterAnim);
  window.OnCompleteEnterAnim();
  // It may have been covered or closed while it came in.
  if (!window.covered_ && UIManager::IsOpen(&window)) window.windowStatus = WindowStatus::Open;
}

void UIAnimManager::EndExitAnim(UIWindowBase& window) {
  UISystemEvent::Dispatch(&window, UIEvent::OnCompleteExitAnim);
  window.OnCompleteExitAnim();
  window.windowStatus = WindowStatus::Close;
}

void UIAnimManager::EndPauserAnim(UIWindowBase& window) {
  UISystemEvent::Dispatch(&window, UIEvent::OnCompletePauseAnim);
  window.OnCompletePauserAnim();
  // A window that was closed while it paused is no longer open and keeps its closing status.
  if (UIManager::IsOpen(&window)) window.windowStatus = WindowStatus::Pause;
}

}  // namespace mirvo
