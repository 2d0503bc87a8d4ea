#include "social/team_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/scene/schema.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/windows/shop_loading_window.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"
#include "services/cloud_database.h"
#include "social/cloud_answers.h"
#include "social/create_team_manager.h"
#include "social/db_manager.h"
#include "social/leaderboard_manager.h"
#include "social/my_team_manager.h"
#include "social/network_probe.h"
#include "social/team_change.h"
#include "social/team_info_window.h"
#include "social/team_windows.h"

namespace mirvo {
namespace {

struct NetworkChecked {
  bool over = false;
};

/// The level into the regional copy of the record. A copy that a lost write never made is made whole from the
/// record, so that the regional leaderboard lists no player who is only a level.
void PublishRegionalLevel(const CloudRef& root, const User& player, int level) {
  const std::string regional = RegionUsersPath(player.region);
  if (regional == "Users") return;
  User published = player;
  published.level = level;
  root.Child(regional)
      .Child(player.uid)
      .Transaction(
          [published](const std::optional<nlohmann::json>& copy) -> std::optional<nlohmann::json> {
            if (!copy || !copy->is_object()) return nlohmann::json::parse(ToJson(published));
            nlohmann::json changed = *copy;
            changed["level"] = published.level;
            return changed;
          },
          Unwatched);
}

/// What an older game kept of its team changes that had not ended. A change is now one transaction, which leaves no
/// halves to mend.
void ForgetUnfinishedChanges() {
  if (kUnfinishedTeamChanges.Get().empty()) return;
  try {
    kUnfinishedTeamChanges.Set("");
  } catch (const std::exception& error) {
    // The record store has told the player; the list is cleared at a later login.
    Logger::Warn("TeamManager: an older list of team changes can't be cleared: {}", error.what());
  }
}

}  // namespace

bool& TeamManager::isCheckNetworkOver() { return PerRun<NetworkChecked>().over; }

Routine TeamManager::ProbePage(std::shared_ptr<bool> through) {
  if (isCheckNetworkOver()) {
    *through = true;
    co_return;
  }
  co_await ProbeGetsThrough("team.probe_url", through);
  if (*through) isCheckNetworkOver() = true;
}

Routine TeamManager::CheckNetwrok() {
  const auto through = std::make_shared<bool>(false);
  co_await ProbePage(through);
  if (!*through) {
    ShowNoConnection();
    co_return;
  }
  if (Instance) Instance->InitTeam();
}

Routine TeamManager::CheckNetwrok(std::function<void()> action) {
  return CheckNetworkThen("team.probe_url", std::move(action), /*closeAfter=*/0.1f);
}

}  // namespace mirvo

namespace mirvo {

MIRVO_COMPONENT(TeamManager);

void TeamManager::Describe(Schema& schema) {
  Component::Describe(schema);
  MIRVO_FIELDS(lockParent, nointernetParent, loadingParent, createTeamParent, myTeamParent);
}

void TeamManager::ShowOnly(const Ref<Object>& view) {
  for (const Ref<Object>& each : {lockParent, nointernetParent, loadingParent, createTeamParent, myTeamParent}) {
    if (each) each->SetActive(each == view);
  }
}

void TeamManager::InitTeamManager() {
  isInitTeam = false;
  const bool open = UserData::Instance->GetUserLevel() >= kOpenLevel;
  ShowOnly(open ? loadingParent : lockParent);
  StartRoutine(CheckNetwrok());
}

void TeamManager::InitTeam() {
  ShowOnly(loadingParent);
  DBManager::Instance->InitFirebase();
}

void TeamManager::InitFirebaseEnd() { DBManager::Instance->GetFirebaseState(); }

void TeamManager::GetFireabseEnd(const std::string& state) {
  Logger::Info("TeamManager: TeamState is {}", state);
  if (state == "true" || state == "True") InitUser();
}

void TeamManager::InitUser() {
  if (UserData::Instance->GetUserLevel() < kOpenLevel) {
    ShowOnly(lockParent);
    Filled();
  } else {
    const std::string userId = RecordManager::GetStringRecord(kTable, kUserIdKey, "");
    if (!userId.empty()) return DBManager::Instance->InitUser(userId);
    CreateTeamManager::Instance->InitCreateTeam();
  }
  ReachedFinalView();
}

void TeamManager::InitUserEnd(std::optional<User> user) {
  if (!user) {
    RecordManager::SaveRecord(kTable, kUserIdKey, std::string());
    return InitUser();
  }
  firebaseUser = std::move(user);
  const User& player = *firebaseUser;
  ForgetUnfinishedChanges();
  CreateTeamView::SettlePriceAfterStop();
  const CloudRef& root = DBManager::Instance->dbRef;
  const int level = LevelToPublish();
  root.Child("Users").Child(player.uid).UpdateWhileThere({{"level", level}});
  PublishRegionalLevel(root, player, level);
  if (player.teamID.empty()) {
    CreateTeamManager::Instance->InitCreateTeam();
  } else if (!CloudDatabase::IsValidKey(player.teamID)) {
    // An id that no path may hold, as another client may write it, names no team and no list: the player has none.
    StandsInTeam(/*listed=*/false);
  } else {
    DBManager::Instance->StandInTeam(player, level);
  }
  ReachedFinalView();
}

void TeamManager::StandsInTeam(bool listed) {
  if (!firebaseUser) return;
  if (listed) return DBManager::Instance->GetTeam(firebaseUser->teamID);
  // The record names a team whose list no longer holds the player, as an older game or another client left it.
  LeaveUnlistedTeam(*firebaseUser);
  ClearTeamFields(*firebaseUser);
  SetMyTeam(std::nullopt);
  CreateTeamManager::Instance->InitCreateTeam();
}

void TeamManager::ReachedFinalView() {
  isInitTeam = true;
  if (LevelScene::Instance && LevelScene::Instance->selectBtnIndex == LevelScene::kLeaderboard &&
      LeaderboardManager::Instance) {
    LeaderboardManager::Instance->InitLeaderboard();
  }
}

void TeamManager::InitUserFaulted() {
  Logger::Info("=========== InitUserFaulted ============");
  ShowNoConnection();
}

void TeamManager::GetTeamEnd(std::optional<Team> team) {
  if (!team) {
    // The team is gone (its last member left while this player was away): the player has none, rather than a panel
    // of no team.
    if (firebaseUser) ClearTeamFields(*firebaseUser);
    SetMyTeam(std::nullopt);
    CreateTeamManager::Instance->InitCreateTeam();
    return;
  }
  SetMyTeam(std::move(team));
  if (MyTeamManager::Instance) MyTeamManager::Instance->InitMyTeam();
}

void TeamManager::SetMyTeam(std::optional<Team> team) {
  firebaseTeam = std::move(team);
  if (ChatView::Instance) ChatView::Instance->GetOnline();
}

void TeamManager::ShowCreateTeam() {
  ShowOnly(createTeamParent);
  Filled();
}

void TeamManager::ShowMyTeam() {
  ShowOnly(myTeamParent);
  Filled();
}

void TeamManager::Filled() { nextPause_ = kFirstPause; }

void TeamManager::NoInternet() {
  ShowOnly(nointernetParent);
  isInitTeam = false;
  if (MyTeamManager::Instance) MyTeamManager::Instance->DetachListeners();
  // One look at a time: the reads that fail together wait for the same one.
  if (std::exchange(looking_, true)) return;
  const float pause = nextPause_;
  nextPause_ = std::min(nextPause_ * 2, kLongestPause);
  StartRoutine(LookAgain(pause));
}

Routine TeamManager::LookAgain(float pause) {
  co_await Seconds(pause);
  looking_ = false;
  const auto through = std::make_shared<bool>(false);
  co_await ProbePage(through);
  if (!*through) {
    ShowNoConnection();
    co_return;
  }
  Logger::Info("TeamManager: looking for the cloud database again");
  DBManager::Instance->InitFirebase();
}

void TeamManager::CreateUserEnd(const User& user) {
  firebaseUser = user;
  CloseBusyWindow();
  RecordManager::SaveRecord(kTable, kUserIdKey, user.uid);
  UIManager::CloseIfOnTop<TeamCreateUserWindow>(UIType::Normal);
  if (isCreateUserByJoin) {
    isCreateUserByJoin = false;
    UIManager::OpenUIWindow<TeamInfoWindow>();
  }
  if (isCreateUserByCreateTeam) {
    isCreateUserByCreateTeam = false;
    if (CreateTeamView::Instance) CreateTeamView::Instance->OnClickCreateTeam();
  }
}

void TeamManager::JoinTeam(const Team& team) {
  AliyunLog::Instance->TeamLog(EMTeamType::join);
  CloseBusyWindow();
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
  if (firebaseUser) SetTeamFields(*firebaseUser, team);
  firebaseTeam = team;
  if (MyTeamManager::Instance) MyTeamManager::Instance->InitMyTeam();
  if (firebaseUser) OnSendJoinedMessage(team.teamId, *firebaseUser);
}

void TeamManager::SendNotice(int messageType, const std::string& teamId, const User& user) {
  StartRoutine(CheckNetwrok([messageType, teamId, uid = user.uid, name = user.name] {
    if (messageType == kLeft) AliyunLog::Instance->TeamLog(EMTeamType::help);
    DBManager::Instance->OnSendMessage(messageType, teamId, uid, name, "");
  }));
}

void TeamManager::OnSendJoinedMessage(const std::string& teamId, const User& user) {
  SendNotice(kJoined, teamId, user);
}
void TeamManager::OnSendLeftMessage(const std::string& teamId, const User& user) { SendNotice(kLeft, teamId, user); }
void TeamManager::OnSendkickMessage(const std::string& teamId, const User& user) { SendNotice(kKicked, teamId, user); }

}  // namespace mirvo
