#include "social/facebook_manager.h"

namespace mirvo {

bool FacebookManager::IsLoggedIn() {
  // TODO: ask the social network.
  return false;
}

void FacebookManager::OnFacebookLogin(Firebase_EventName /*entrance*/) {
  // TODO: log in, report the entrance, and fetch the backup.
}

void FacebookManager::LogOut() {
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

}  // namespace mirvo
