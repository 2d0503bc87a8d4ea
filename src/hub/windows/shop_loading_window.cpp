/*
 * Turns an icon step by step while the window covers the screen, with a timer apart from it that
 * can close the window.
 */
#include "hub/windows/shop_loading_window.h"

#include "engine/scene/schema.h"
#include "framework/events/timer.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {
namespace {

constexpr float kStepDegrees = -30;
constexpr float kStepSeconds = 0.1f;

}  // namespace

MIRVO_COMPONENT(ShopLoadingWindow);

void ShopLoadingWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(loading);
}

void ShopLoadingWindow::CloseAfterTimeOut() {
  Timer::DelayCallBack(kTimeOutSeconds,
                       Unowned([](const Args&) { UIManager::CloseIfOnTop<ShopLoadingWindow>(UIType::TopBar); }));
}

void ShopLoadingWindow::OnOpen() {
  // The turning never ends by itself, so one left from an earlier opening has to go before the
  // angle is reset and a new one starts.
  Tween::Kill(loading);
  loading->rotation = 0;
  // Each loop adds its step to the last: twelve steps of 30 degrees make a full turn in 1.2 s.
  Tween::Rotate(loading, kStepDegrees, kStepSeconds).Loops(Tween::kEndless, Loop::Incremental);
}

}  // namespace mirvo
