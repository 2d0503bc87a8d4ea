// The social-network login, and the backup of the player's progress that comes with it: one record a social account,
// rewritten whole at every change of what it keeps while it is held, and restored on another device at the player's
// choice.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "platform/analytics_events.h"
#include "social/team_records.h"

namespace mirvo {

class FacebookManager final : public Component {
 public:
  static inline Ref<FacebookManager> Instance;

  /// The start-up hook: makes the kept object "[FacebookManager]" with this on it.
  static void Init();

  static bool IsLoggedIn();
  /// `entrance` tells analytics which button the player came by.
  static void OnFacebookLogin(Firebase_EventName entrance);
  /// Logs out of the social network and lets go of the backup.
  static void LogoutFacebook();

  /// Loads the player's backup, or makes it.
  void InitMyInfo();
  /// Makes the backup from the device's progress, and uploads it.
  void GetLoaclData();
  /// Restores the device's progress from the backup read, and reloads the game.
  void GetServerData();
  void UpRandomID();

  // The profile calls these when it has stored a change, which may be before this component exists. They do nothing
  // while no backup is held.
  static void UpUserLevel();
  static void UpUserDifficultLevel();
  static void UpUserGold();
  static void UpUserProp();
  static void UpUserNextLevelBox();
  static void UpUserNextStarBox();
  static void UpUserNextXinshibaoxiang();

  /// The backup held in this run; none until it was loaded or made, and none again after a log-out.
  std::optional<FaceBookUser> fbUser;
  /// The backup as last read or uploaded.
  std::optional<FaceBookUser> serverFbUser;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }

  ActionQueue _actionQueue;
};

}  // namespace mirvo
