// Base of every window; docs/windows.md shows how to add one. `UIManager` calls the hooks and runs the animations. A
// closed window is hidden, not destroyed, so `OnOpen` resets whatever must not carry over to the next opening.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"
#include "engine/tween/tween.h"
#include "framework/args.h"
#include "framework/ui/ui_base.h"

namespace mirvo {

class UIWindowBase;

/// A window's layer, from the bottom up. All but `GameUI` have a stack.
MIRVO_ENUM(UIType, GameUI, Fixed, Normal, TopBar, PopUp);
MIRVO_ENUM(WindowStatus, Create, Open, Close, OpenAnim, CloseAnim, Pause, Hide);

using UICallBack = Callback<Ref<UIWindowBase>, const Args&>;
/// How an animation reports its completion, exactly once. It knows the window, and the callback and arguments of
/// whoever opened or closed it.
using UIAnimCallBack = Callback<>;

class UIWindowBase : public UIBase {
 public:
  /// Names a set of layers; empty for the first.
  std::string cameraKey;
  UIType m_UIType = UIType::Normal;
  WindowStatus windowStatus = WindowStatus::Create;
  Ref<Object> m_bgMask;
  /// What pops as the window opens.
  Ref<Object> m_uiRoot;

  /// Closes the window with its animation, unless it is closing already. The back key calls this too.
  virtual void OnClickClose();
  /// The same with the click sound, for a backdrop.
  virtual void OnClickNull();

  virtual void Show() { object->SetActive(true); }
  virtual void Hide() { object->SetActive(false); }

  /// Has the event call `Refresh` until the window closes.
  void AddEventListener(EventKey event);
  void Refresh(const Args& args = {});
  void RemoveAllListener() override;

  /// While the window is open, the routine runs on the UI root: a window paused under another is hidden, and would
  /// otherwise lose a routine that it needs to finish, such as the count that lets its buttons act. It stops as the
  /// window closes. On a closed window this starts it as any component does.
  RoutineHandle StartRoutine(Routine routine);

  void Describe(Schema& schema) override;

 protected:
  /// At every opening, before the enter animation.
  virtual void OnOpen() {}
  /// After the exit animation.
  virtual void OnClose() {}
  virtual void OnHide() {}
  /// From the default enter animation, so also when a paused window comes back.
  virtual void OnShow() {}
  virtual void OnRefresh() {}

  // The animations run on the UI root, so they go on when the window is hidden.
  /// Pops `m_uiRoot` and completes at once.
  virtual Routine EnterAnim(UIAnimCallBack animComplete);
  virtual void OnCompleteEnterAnim() {}
  /// When another window of the same type opens above. Completes at once and hides the window.
  virtual Routine PauserAnim(UIAnimCallBack animComplete);
  virtual void OnCompletePauserAnim() {}
  virtual Routine ExitAnim(UIAnimCallBack animComplete) { return CompleteAtOnce(std::move(animComplete)); }
  virtual void OnCompleteExitAnim() {}

  /// An animation that does nothing else.
  static Routine CompleteAtOnce(UIAnimCallBack animComplete);

  // Slides of a listed child to and from its home, which take `time` and a short bounce. They may be awaited.
  Tween MoveInByUp(std::string_view name, float time);
  Tween MoveInByDown(std::string_view name, float time);
  Tween MoveInByLeft(std::string_view name, float time);
  Tween MoveInByRigth(std::string_view name, float time);
  Tween MoveOutByUp(std::string_view name, float time);
  Tween MoveOutByDown(std::string_view name, float time);
  Tween MoveOutByLeft(std::string_view name, float time);
  /// This one also hides the window at its end.
  Tween MoveOutByRigth(std::string_view name, float time);

 private:
  friend class UIAnimManager;
  friend class UIManager;

  Tween MoveIn(std::string_view name, Vec2 side, float time);
  Tween MoveOut(std::string_view name, Vec2 offset, float time);

  /// Stops the routines that have run on the UI root since the window opened.
  void StopOpenRoutines();

  std::vector<EventKey> m_EventNames;
  std::vector<RoutineHandle> openRoutines_;
  /// From the start of the pause animation until the next enter animation.
  bool covered_ = false;
  RoutineHandle pauseAnim_;
};

/// A window that comes and goes without an animation, and stays in view under the windows that open above it.
class UIStillWindow : public UIWindowBase {
 protected:
  Routine EnterAnim(UIAnimCallBack animComplete) override { return CompleteAtOnce(std::move(animComplete)); }
  Routine PauserAnim(UIAnimCallBack animComplete) override { return CompleteAtOnce(std::move(animComplete)); }
};

}  // namespace mirvo
