/*
 * Fills and drives both layouts of the settings, and shows the one for the platform. The marks of
 * the sound switches are set in OnRefresh from the game's state, so the handlers change that state
 * and ask for a refresh instead of touching the marks. The account labels and buttons are set only
 * on opening. The remaining buttons open a link or another window, or pass the request to the
 * platform.
 */
#include "hub/windows/setting_window.h"

#include "engine/application.h"
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/app/game_entry.h"
#include "framework/language/game_text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "meta/gift_code_ui_window.h"
#include "platform/ios_manager.h"
#include "social/facebook_manager.h"
#include "social/leaderboard_manager.h"

namespace mirvo {
namespace {

bool IsAndroid() { return Application::RunningPlatform() == Platform::Android; }
bool IsIPhone() { return Application::RunningPlatform() == Platform::Ios; }

/// A mail program takes "+" literally, so a space has to be "%20".
std::string MyEscapeURL(std::string_view url) { return Http::Escape(url); }

// Builds a mail link. The body leaves blank lines for the player's message, then a rule with the
// version and the device's name below it.
std::string SupportLink() {
  const Device& device = Application::ThisDevice();
  const std::string subject = GameText(GameTextKey::Mail_subject, {IsAndroid() ? "GP" : "IOS"});
  const std::string body = fmt::format(
      "{}\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n——\r\n{}\r\n{}", GameText(GameTextKey::Mail_body),
      GameText(GameTextKey::Mail_version, {device.version}), GameText(GameTextKey::Mail_device, {device.name}));
  // The body holds line breaks and spaces, which cannot stand in a link as they are, so it is
  // escaped on every platform.
  return fmt::format("mailto:{}?subject={}&body={}", Settings::Text("links.support_mail"),
                     IsIPhone() ? MyEscapeURL(subject) : subject, MyEscapeURL(body));
}

}  // namespace

MIRVO_COMPONENT(SettingWindow);

void SettingWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(objAndroid, objIos, objGift, loginApple, logoutApple, socialText, IOSsocialText, MusicClose, SFXClose,
               version);
  MIRVO_HANDLERS(OnClickMusic, OnClickSFX, OnClickRateus, OnClickFacebook, OnRestoreClickCB, OnClickSupport,
                 OnClickGifeCode);
}

void SettingWindow::OnOpen() {
  ShowSocialState();
  // Both layouts get the version, so it does not matter here which of them is shown.
  for (const Ref<Text>& text : version) text->SetText(Application::ThisDevice().version);
  Refresh();
  // Only the iPhone is asked about: any other platform gets the Android layout and the gift code,
  // so one of the two layouts is always active.
  objIos->SetActive(IsIPhone());
  objAndroid->SetActive(!IsIPhone());
  objGift->SetActive(!IsIPhone());
  UpdateAppleBT();
}

void SettingWindow::OnRefresh() {
  for (const Ref<Object>& mark : MusicClose) mark->SetActive(!GameEntry::GetMusic());
  for (const Ref<Object>& mark : SFXClose) mark->SetActive(!GameEntry::GetSFX());
}

void SettingWindow::ShowSocialState() {
  const bool loggedIn = FacebookManager::IsLoggedIn();
  socialText->SetText(GameText(loggedIn ? GameTextKey::Setting_logOut : GameTextKey::Setting_connect));
  // The iOS label also names the service, which comes from the settings and is filled into the
  // text.
  IOSsocialText->SetText(GameText(loggedIn ? GameTextKey::Setting_signOut : GameTextKey::Setting_signIn,
                                  {std::string(Settings::Text("social.name"))}));
}

void SettingWindow::UpdateAppleBT() {
  // An ID or a token alone is enough to count as signed in. The two buttons take opposite values,
  // so exactly one of them is switched on.
  const bool signedOut = RecordManager::GetStringRecord("UserData", "AppleID", "").empty() &&
                         RecordManager::GetStringRecord("UserData", "AppleIDToken", "").empty();
  loginApple->SetActive(signedOut);
  logoutApple->SetActive(!signedOut);
}

void SettingWindow::OnClickMusic() {
  GameEntry::SetMusic();
  Refresh();
}

void SettingWindow::OnClickSFX() {
  GameEntry::SetSFX();
  Refresh();
}

void SettingWindow::OnClickRateus() {
  // Any platform but Android leads to the iOS store.
  Application::OpenLink(Settings::Text(IsAndroid() ? "links.android_store" : "links.ios_store"));
}

void SettingWindow::OnClickFacebook() {
  // Closes in either case, since ShowSocialState runs only on opening and the label would
  // otherwise keep the old state.
  OnClickClose();
  if (FacebookManager::IsLoggedIn()) {
    FacebookManager::LogoutFacebook();
    // Comes after the logout, so that the list is set up again for a player who is logged out.
    // There may be no list at the moment.
    if (LeaderboardFriends::Instance) LeaderboardFriends::Instance->InitLeaderboardFriends();
  } else {
    FacebookManager::OnFacebookLogin(Firebase_EventName::Setting_FB_Bind);
  }
}

void SettingWindow::OnRestoreClickCB() { IOSManager::RequestRestore(); }
void SettingWindow::OnClickSupport() { Application::OpenLink(SupportLink()); }
void SettingWindow::OnClickGifeCode() { UIManager::OpenUIWindow<GiftCodeUIWindow>(); }

}  // namespace mirvo
