// The social-network login, and the backup of the player's progress that comes with it: one record a social account,
// rewritten whole at every change of what it keeps while it is held, and restored on another device at the player's
// choice.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "framework/ui/ui_window_base.h"
#include "platform/analytics_events.h"
#include "social/team_records.h"

namespace mirvo {

struct SocialResult;
class Text;

class FacebookManager final : public Component {
 public:
  static inline Ref<FacebookManager> Instance;
  /// A device token is drawn from 0 up to this, excluded.
  static constexpr int kTokenCount = 50000;

  /// The start-up hook: makes the kept object "[FacebookManager]" with this on it.
  static void Init();

  static bool IsLoggedIn();
  /// `entrance` tells analytics which button the player came by.
  static void OnFacebookLogin(Firebase_EventName entrance);
  /// Logs out of the social network and lets go of the backup.
  static void LogoutFacebook();

  /// The social network's answer to a login.
  void AuthCallback(const SocialResult& result);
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

  /// Any thread.
  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }

  /// The backup held in this run; none until it was loaded or made, and none again after a log-out.
  std::optional<FaceBookUser> fbUser;
  /// The backup as last read or uploaded.
  std::optional<FaceBookUser> serverFbUser;
  /// Where the pending login was started.
  Firebase_EventName m_entrance = Firebase_EventName::None;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }

  /// The record that was read: the device that wrote it last uploads, any other asks first.
  void OnBackupRead(const CloudSnapshot& node);
  /// A new device token, kept on the device and in `fbUser`.
  void DrawToken();
  /// Writes `fbUser` whole; fire and forget, the next upload writes it all again.
  void Upload() const;
  /// The uploads of the profile's changes, which a restore holds back until all of it is stored.
  template <class Copy>
  static void UpOnChange(Copy copy);

  ActionQueue _actionQueue;
  bool restoring_ = false;
};

/// Asks which progress to keep when the backup in the cloud was written by another device.
class LoadArchiveWindow final : public UIWindowBase {
 public:
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void OnClickGetServerData();
  void OnClickGetLoaclData();
  /// Closes with the window's animation, then runs the choice.
  void Choose(void (FacebookManager::*choice)());

  Ref<Text> localLevelText, localGoldText, serverLevelText, serverGoldText, serverTimeText;
};

}  // namespace mirvo
