// The game's one client of the cloud database that the team feature, the leaderboards and the progress backup share.
// It checks that the database can be used, keeps the root through which every path is reached, and takes the answers
// of its own requests onto the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "social/team_records.h"

#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "social/cloud_ref.h"

namespace mirvo {

class DBManager : public Component {
 public:
  static inline Ref<DBManager> Instance;

  /// The start-up hook: makes the kept object "[DBManager]" with this on it.
  static void Init();

  /// Checks, again at every call, whether the database can be used. If it can, `app` and `dbRef` are set on the main
  /// thread and the team page goes on with `TeamManager::InitFirebaseEnd`; if not, the pages say that there is no
  /// connection.
  void InitFirebase();

  // The team feature's requests. Each returns at once; the steps that follow run from this queue on the main thread.
  /// Reads the "TeamState" switch, then `TeamManager::GetFireabseEnd`.
  void GetFirebaseState();
  /// Reads the player's record, then `TeamManager::InitUserEnd`.
  void InitUser(const std::string& userId);
  /// Publishes the level in the player's row of the team that the record names, only while the row is there (a kick
  /// may have just taken it), then `TeamManager::StandsInTeam` with whether it was.
  void StandInTeam(const User& player, int level);
  /// Reads a team, then `TeamManager::GetTeamEnd`. The flag is not read.
  void GetTeam(const std::string& teamId, bool flag = false);
  /// The ten newest teams, to `RandomTeamView::RandomTeamCallBack`.
  void GetRandomTeam();
  /// Every team whose name sorts at or after the text, to the no-team or the own-team panel's search.
  void SearchTeam(const std::string& name);
  void MyTeamSearchTeam(const std::string& name);
  void CreateUser(const std::string& name);
  void CreateTeam(const std::string& name, const std::string& teamInfo, const std::string& badge, bool isOpen,
                  int openLevel);
  /// Joins only while the team has room, and tells the player when it has none.
  void JoinTeam(const Team& team);
  void UserExitTeam(const User& user, const Team& team);
  void ExitTeamEnd();
  /// Removes `MyTeamManager::selectKickUser` from the team, behind a second probe.
  void KickUser();
  void KickUserEnd();
  /// Reads the player's team again, into `TeamManager::SetMyTeam`.
  void UpMyTeam();
  /// Posts to a team's chat. A help request takes the place of the same author's older ones, in one transaction; the
  /// wait before the next one starts once it stands, and the player is told when it did not get through.
  void OnSendMessage(int messageType, const std::string& teamId, const std::string& userId, const std::string& userName,
                     const std::string& text);
  /// Whether a help request has been sent and not yet answered.
  bool IsAskUnderWay() const { return askUnderWay_; }

  /// Any thread.
  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }
  const ActionQueue& ActionQueueOf() const { return _actionQueue; }

  /// The database behind `dbRef`; null until it has been found usable.
  CloudDatabase* app = nullptr;
  /// The root of the tree; empty until the database has been found usable.
  CloudRef dbRef;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }
  /// Once it is known whether a help request stands: it takes the place of the `replaced` ones and the wait starts, or
  /// the player is told that it did not go.
  void AskEnded(const std::vector<std::string>& replaced, bool stands);

  ActionQueue _actionQueue;
  bool askUnderWay_ = false;
  /// The helps that an earlier run left under way are settled at the first use of the database in a run.
  bool helpsSettled_ = false;
  /// The log has been told that the database can't be used, and it has not been found since.
  bool toldUnavailable_ = false;
};

}  // namespace mirvo
