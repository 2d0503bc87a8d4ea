// The social-network login, and the backup of the player's progress that comes with it.
#pragma once

#include "engine/scene/component.h"
#include "platform/analytics_events.h"

namespace mirvo {

class FacebookManager : public Component {
 public:
  static bool IsLoggedIn();
  /// `entrance` tells analytics which button the player came by.
  static void OnFacebookLogin(Firebase_EventName entrance);
  static void LogOut();

  // The profile calls these when it has stored a change, which may be before this component exists. They do nothing
  // unless the player is logged in.
  static void UpUserLevel();
  static void UpUserDifficultLevel();
  static void UpUserGold();
  static void UpUserProp();
  static void UpUserNextLevelBox();
  static void UpUserNextStarBox();
  static void UpUserNextXinshibaoxiang();
};

}  // namespace mirvo
