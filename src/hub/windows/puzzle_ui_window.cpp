/*
 * Opens the gallery at the player's own episode, by way of the application's current map, which
 * the window sets and the list reads.
 */
#include "hub/windows/puzzle_ui_window.h"

#include "engine/scene/schema.h"
#include "framework/app/application_manager.h"
#include "profile/user_data.h"

namespace mirvo {

MIRVO_COMPONENT(DynamicScrollView);
MIRVO_COMPONENT(PuzzleUIWindow);

void DynamicScrollView::InitMap() {
  ScrollToItem(ApplicationManager::iNowMapID());
  Refill();
}

void PuzzleUIWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(scrollView);
}

void PuzzleUIWindow::OnOpen() {
  // Has to come before InitMap, which scrolls to this value. Rows count from 0, so background 3 is
  // row 2.
  ApplicationManager::iNowMapID() = UserData::Instance->GetBGIndex() - 1;
  scrollView->InitMap();
}

}  // namespace mirvo
