/*
 * Entering reports completion without waiting for the slide, while pausing waits out moveTime
 * first, so the window above is not announced to a panel still on its way out.
 */
#include "level/windows/out_of_moves_window.h"

#include "engine/scene/schema.h"

namespace mirvo {

void OutOfMovesWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(moveTime);
}

Routine OutOfMovesWindow::EnterAnim(UIAnimCallBack animComplete) {
  MoveInByLeft("root", moveTime);
  return CompleteAtOnce(std::move(animComplete));
}

Routine OutOfMovesWindow::PauserAnim(UIAnimCallBack animComplete) {
  co_await SlideOut();
  animComplete();
}

Routine OutOfMovesWindow::SlideOut() {
  MoveOutByRigth("root", moveTime);
  co_await Seconds(moveTime);
}

}  // namespace mirvo
