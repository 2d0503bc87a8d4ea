// The hub's team page. Every time the hub starts it runs the login chain (level, network probe, database, the
// "TeamState" switch, the player's record and team) and ends on one of its views: locked, no connection, loading, the
// no-team panel or the own-team panel. While it shows that there is no connection it looks for the network and the
// database again, ever less often, and runs the chain once they answer. It also keeps the player's `User` and `Team`
// for the rest of the team feature.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "social/team_records.h"

namespace mirvo {

class TeamManager final : public Component {
 public:
  static inline Ref<TeamManager> Instance;
  /// Players below this level see the locked view.
  static constexpr int kOpenLevel = 20;
  /// Where the player's id is kept on the device.
  static constexpr std::string_view kTable = "Team", kUserIdKey = "UserID";

  /// Whether a page probe has got through in this run; later hub visits then skip it.
  static bool& isCheckNetworkOver();
  /// The probe of the team page, once a run: `InitTeam` when the probe page answers, `NoInternet` when it does not.
  static Routine CheckNetwrok();
  /// The probe before a team action, behind the busy window: `action` runs only when the probe page answers; either
  /// way every window closes, and without an answer the pages show that there is no connection.
  static Routine CheckNetwrok(std::function<void()> action);

  // The login chain, in this order.
  void InitTeamManager();
  void InitTeam();
  void InitFirebaseEnd();
  void GetFireabseEnd(const std::string& state);
  void InitUser();
  /// Also rebuilds the page after the player left or was removed.
  void InitUserEnd(std::optional<User> user);
  /// A read of the chain did not complete: the pages say that there is no connection.
  void InitUserFaulted();
  /// Whether the team that the player's record names still lists the player: the page goes on to the team, or, with
  /// the record mended, to the no-team panel.
  void StandsInTeam(bool listed);
  void GetTeamEnd(std::optional<Team> team);

  /// Replaces `firebaseTeam`, and has the chat count who is online again.
  void SetMyTeam(std::optional<Team> team);
  void ShowCreateTeam();
  void ShowMyTeam();
  /// Shows the no-connection view, and looks for the connection again after a pause that doubles with each look that
  /// finds none, up to `kLongestPause`.
  void NoInternet();
  /// The first pause before the page looks for its connection again, and the longest.
  static constexpr float kFirstPause = 1, kLongestPause = 30;

  void CreateUserEnd(const User& user);
  void JoinTeam(const Team& team);
  // The chat's notices, each behind the action probe.
  void OnSendJoinedMessage(const std::string& teamId, const User& user);
  void OnSendLeftMessage(const std::string& teamId, const User& user);
  void OnSendkickMessage(const std::string& teamId, const User& user);

  /// The player, once the record is loaded or made. Windows change it in place.
  std::optional<User> firebaseUser;
  /// The player's team; empty without one.
  std::optional<Team> firebaseTeam;
  /// The team whose row was pressed last, which `TeamInfoWindow` shows.
  std::optional<Team> selectTeam;
  /// The team that the player asked to move to.
  std::optional<Team> changeToTeam;
  /// Which action waits for the player's record to be made.
  bool isCreateUserByJoin = false, isCreateUserByCreateTeam = false;
  /// The chain has reached a final view; the leaderboard page waits for it.
  bool isInitTeam = false;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  /// Shows that view and hides the four others.
  void ShowOnly(const Ref<Object>& view);
  /// The chain is over: the leaderboard page may open now.
  void ReachedFinalView();
  void SendNotice(int messageType, const std::string& teamId, const User& user);
  /// Sets `through` when the page probe gets through, or one already did in this run.
  static Routine ProbePage(std::shared_ptr<bool> through);
  /// After the pause, the probe and the database again, under the no-connection view until the chain shows another.
  Routine LookAgain(float pause);
  /// The page shows what the database holds: the next loss starts again from the first pause.
  void Filled();

  Ref<Object> lockParent, nointernetParent, loadingParent, createTeamParent, myTeamParent;
  /// A look is waiting for its pause to end.
  bool looking_ = false;
  float nextPause_ = kFirstPause;
};

}  // namespace mirvo
