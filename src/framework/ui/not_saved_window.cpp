#include "framework/ui/not_saved_window.h"

#include "engine/application.h"
#include "engine/core/guarded_action.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
#include "framework/ui/ui_manager.h"

namespace mirvo {

MIRVO_COMPONENT(NotSavedWindow);
MIRVO_STARTUP_HOOK(NotSavedWindow, HearRefusedActions);

void NotSavedWindow::HearRefusedActions() {
  SetActionFaultListener([](const std::exception& fault, std::function<void()> again) {
    const auto* refusal = dynamic_cast<const SaveRefused*>(&fault);
    if (!refusal) return;
    const GameTextKey remedy = RecordManager::RemedyFor(RecordManager::RefusalOf(*refusal));
    if (!again) return Tell(*refusal, remedy);
    Tell(*refusal, remedy, Unowned([again = std::move(again)] { again(); }));
  });
}

void NotSavedWindow::Tell(GameTextKey why, GameTextKey then, Callback<> retry) {
  // The toast of the refused save would only say the first half of this, on top of it.
  GameTopTip::Clear();
  // An open window that is on top already is not opened again, and says the newer refusal instead.
  Ref<NotSavedWindow> window = UIManager::OpenUIWindow<NotSavedWindow>();
  if (!window) window = UIManager::GetUI<NotSavedWindow>();
  if (window) window->Say(why, then, std::move(retry));
}

void NotSavedWindow::Tell(const std::system_error& refusal, GameTextKey then, Callback<> retry) {
  Tell(RecordManager::RefusalOf(refusal), then, std::move(retry));
}

bool NotSavedWindow::IsShown() {
  const Ref<NotSavedWindow> window = UIManager::GetUI<NotSavedWindow>();
  return window && UIManager::IsOpen(window);
}

void NotSavedWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(reason, hint, okButton, tryAgainButton);
  MIRVO_HANDLERS(OnClickTryAgain);
}

void NotSavedWindow::OnOpen() { Say(RecordManager::kNotSaved, RecordManager::RemedyFor(RecordManager::kNotSaved), {}); }

void NotSavedWindow::Say(GameTextKey why, GameTextKey then, Callback<> retry) {
  reason->SetText(GameText(why));
  hint->SetText(GameText(then));
  retry_ = std::move(retry);
  okButton->SetActive(!retry_);
  tryAgainButton->SetActive(bool(retry_));
}

void NotSavedWindow::OnClickTryAgain() {
  // Closed first, so that a refusal that the retry meets again opens the window anew.
  const Callback<> retry = std::exchange(retry_, {});
  OnClickClose();
  retry();
}

}  // namespace mirvo
