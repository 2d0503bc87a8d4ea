/*
 * Gives windows their default behaviour: closing on a click, refreshing on global events, tracking
 * routines and playing simple animations. The default animations call their completion object
 * themselves, and UIAnimManager relies on that to settle the status. The slide helpers work from
 * each child's recorded home position rather than from where it stands now.
 */
#include "framework/ui/ui_window_base.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "framework/audio/sounds.h"
#include "framework/ui/ui_anim_manager.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_system_event.h"

namespace mirvo {
namespace {

constexpr Vec2 kUp{0, 1};
constexpr Vec2 kDown{0, -1};
constexpr Vec2 kLeft{-1, 0};
constexpr Vec2 kRight{1, 0};

constexpr float kSlideDistance = 1000;
constexpr float kSlideDownDistance = 1200;
constexpr float kBounceDistance = 10;
constexpr float kBounceTime = 0.1f;
constexpr float kVerticalSettleTime = 0.09f;

}  // namespace

void UIWindowBase::Describe(Schema& schema) {
  UIBase::Describe(schema);
  MIRVO_FIELDS(cameraKey, m_UIType, m_bgMask, m_uiRoot);
  MIRVO_HANDLERS(OnClickClose, OnClickNull);
}

void UIWindowBase::OnClickClose() {
  // A second click during the exit animation finds the window no longer open and does nothing,
  // where CloseUIWindow would throw.
  if (UIManager::IsOpen(this)) UIManager::CloseUIWindow(this);
}

void UIWindowBase::OnClickNull() {
  PlaySound(AudioKey::button);
  OnClickClose();
}

RoutineHandle UIWindowBase::StartRoutine(Routine routine) {
  // While open, the window runs its routines on the animation manager and keeps their handles for
  // StopOpenRoutines. Otherwise they run on the window itself.
  if (!UIManager::IsOpen(this)) return Component::StartRoutine(std::move(routine));
  // Drops finished handles, so the list doesn't grow for as long as the window stays open.
  std::erase_if(openRoutines_, [](const RoutineHandle& running) { return !running.IsRunning(); });
  return openRoutines_.emplace_back(UIManager::UIAnimManager()->StartRoutine(std::move(routine)));
}

void UIWindowBase::StopOpenRoutines() {
  for (const RoutineHandle& running : std::exchange(openRoutines_, {})) running.Stop();
}

void UIWindowBase::AddEventListener(EventKey event) {
  // Each event is registered once, to match the single removal in RemoveAllListener.
  if (std::ranges::find(m_EventNames, event) != m_EventNames.end()) return;
  m_EventNames.push_back(event);
  GlobalEvent::AddEvent(event, {this, &UIWindowBase::Refresh});
}

void UIWindowBase::Refresh(const Args& args) {
  UISystemEvent::Dispatch(this, UIEvent::OnRefresh, args);
  OnRefresh();
}

void UIWindowBase::RemoveAllListener() {
  UIBase::RemoveAllListener();
  for (const EventKey& event : std::exchange(m_EventNames, {})) {
    GlobalEvent::RemoveEvent(event, {this, &UIWindowBase::Refresh});
  }
}

Routine UIWindowBase::EnterAnim(UIAnimCallBack animComplete) {
  // The tween is not awaited, so completion is reported at once, while the scaling still plays.
  if (m_uiRoot) Tween::ScaleSteps(m_uiRoot, {{1.01f, 0.1f}, {0.99f, 0.08f}, {1, 0.06f, Ease::OutCubic}});
  OnShow();
  animComplete();
  co_return;
}

Routine UIWindowBase::PauserAnim(UIAnimCallBack animComplete) {
  animComplete();
  // Hides only after completion, so the hook and the callback run before the window goes out of
  // view.
  Hide();
  co_return;
}

Routine UIWindowBase::CompleteAtOnce(UIAnimCallBack animComplete) {
  animComplete();
  co_return;
}

Tween UIWindowBase::MoveInByUp(std::string_view name, float time) { return MoveIn(name, kUp, time); }
Tween UIWindowBase::MoveInByDown(std::string_view name, float time) { return MoveIn(name, kDown, time); }
Tween UIWindowBase::MoveInByLeft(std::string_view name, float time) { return MoveIn(name, kLeft, time); }
Tween UIWindowBase::MoveInByRigth(std::string_view name, float time) { return MoveIn(name, kRight, time); }

Tween UIWindowBase::MoveOutByUp(std::string_view name, float time) { return MoveOut(name, kUp * kSlideDistance, time); }

Tween UIWindowBase::MoveOutByDown(std::string_view name, float time) {
  return MoveOut(name, kDown * kSlideDownDistance, time);
}

Tween UIWindowBase::MoveOutByLeft(std::string_view name, float time) {
  return MoveOut(name, kLeft * kSlideDistance, time);
}

Tween UIWindowBase::MoveOutByRigth(std::string_view name, float time) {
  // Of the four slides out, only this one hides the whole window at its end.
  return MoveOut(name, kRight * kSlideDistance, time).OnComplete({this, &UIWindowBase::Hide});
}

Tween UIWindowBase::MoveIn(std::string_view name, Vec2 side, float time) {
  const Ref<Object> child = GetRectTransform(name);
  const Vec2 home = GetGameObjectPostion(name);
  const Vec2 bounce = side * kBounceDistance;
  // A slide out that is still under way would hide the window that has just come back.
  Tween::Kill(child);
  child->anchoredPosition = home + side * kSlideDistance;
  // With home at (0, 50) and side up, the child starts at (0, 1050), moves to 50, dips to 40,
  // rises to 60 and settles at 50. The time given covers only the first step.
  return Tween::MoveAnchoredSteps(child, {{home, time, Ease::InOutBack},
                                          {home - bounce, kBounceTime, Ease::OutBack},
                                          {home + bounce, kBounceTime, Ease::OutBack},
                                          {home, side.y != 0 ? kVerticalSettleTime : kBounceTime, Ease::Linear}});
}

Tween UIWindowBase::MoveOut(std::string_view name, Vec2 offset, float time) {
  const Vec2 home = GetGameObjectPostion(name);
  // A short step the opposite way: an offset of (0, -1200) has the direction (0, -1) and gives (0,
  // 10). The offset must not be zero, as it is divided by its length.
  const Vec2 windUp = offset / Length(offset) * -kBounceDistance;
  return Tween::MoveAnchoredSteps(GetRectTransform(name),
                                  {{home + windUp, kBounceTime, Ease::OutBack}, {home + offset, time, Ease::Linear}});
}

}  // namespace mirvo
