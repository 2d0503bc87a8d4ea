#include "social/facebook_manager.h"

#include "engine/application.h"
#include "engine/scene/schema.h"
#include "framework/singleton.h"

namespace mirvo {

MIRVO_STARTUP_HOOK(FacebookManager, Init);
MIRVO_COMPONENT(FacebookManager);

void FacebookManager::Init() { Instance = CreateKept<FacebookManager>("[FacebookManager]"); }

bool FacebookManager::IsLoggedIn() {
  // TODO: ask the social network.
  return false;
}

void FacebookManager::OnFacebookLogin(Firebase_EventName /*entrance*/) {
  // TODO: log in, report the entrance, and fetch the backup.
}

void FacebookManager::LogoutFacebook() {
  // TODO: log out of the social network, forget `fbUser`, and rebuild the friends leaderboard if there is one.
}

void FacebookManager::UpUserLevel() {
  // TODO: copy the level and the date into the backup, and upload it.
}

void FacebookManager::UpUserDifficultLevel() {
  // TODO: copy the difficult level into the backup, and upload it.
}

void FacebookManager::UpUserGold() {
  // TODO: copy the gold and the date into the backup, and upload it.
}

void FacebookManager::UpUserProp() {
  // TODO: copy the six booster counts into the backup, and upload it.
}

void FacebookManager::UpUserNextLevelBox() {
  // TODO: copy the next level chest's level into the backup, and upload it.
}

void FacebookManager::UpUserNextStarBox() {
  // TODO: copy the star chest's progress into the backup, and upload it.
}

void FacebookManager::UpUserNextXinshibaoxiang() {
  // TODO: copy the limited-time chest's level into the backup, and upload it.
}

void FacebookManager::InitMyInfo() {
  // TODO: read the backup, and upload, restore or ask.
}

void FacebookManager::GetLoaclData() {
  // TODO: the backup from the device's progress.
}

void FacebookManager::GetServerData() {
  // TODO: the device's progress from the backup.
}

void FacebookManager::UpRandomID() {
  // TODO: a new device token, and the upload.
}

}  // namespace mirvo
