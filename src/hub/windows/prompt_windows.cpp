/*
 * Both windows lead to the Android store page, whose address comes from the settings. The rating
 * window calls SetRateUs on the player's data before it looks at the platform, so this happens on
 * each tap, whether the store opens or the window just closes.
 */
#include "hub/windows/prompt_windows.h"

#include "engine/application.h"
#include "engine/core/settings.h"
#include "engine/scene/schema.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

void OpenAndroidStorePage() { Application::OpenLink(Settings::Text("links.android_store")); }

}  // namespace

MIRVO_COMPONENT(RateUsWindow);
MIRVO_COMPONENT(UpdateVersionTipsWindow);

void RateUsWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_HANDLERS(OnClickRateUs);
}

void RateUsWindow::OnClickRateUs() {
  UserData::Instance->SetRateUs();
  if (Application::RunningPlatform() == Platform::Android) {
    OpenAndroidStorePage();
  } else {
    OnClickClose();
  }
}

void UpdateVersionTipsWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_HANDLERS(OnClickAgree);
}

void UpdateVersionTipsWindow::OnClickAgree() {
  OpenAndroidStorePage();
  OnClickClose();
}

}  // namespace mirvo
