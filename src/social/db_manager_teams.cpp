// The requests of the login chain and of the team operations. Each continuation only reads its answer and hands it
// to the main thread, where the team page, the panels and the windows go on.
#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "framework/records/record_manager.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"
#include "social/cloud_answers.h"
#include "social/create_team_manager.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

/// The switch's value as text: a flag as "true" or "false", a text or number as it reads, "false" for anything else.
std::string SwitchText(const CloudSnapshot& node) {
  if (node.value && node.value->is_boolean()) return node.value->get<bool>() ? "true" : "false";
  const std::optional<std::string> text = ValueText(node);
  return text && !text->empty() ? *text : "false";
}

/// Where the player's region is kept on the device; empty when the store has not said.
std::string StoredRegion() { return RecordManager::GetStringRecord(UserData::kTable, "city", ""); }

TeamManager& Page() { return *TeamManager::Instance; }

/// Who left which team, for the notice once the writes are done.
struct Leaving {
  std::string teamId;
  User user;
};

template <class View>
void SearchTeamFor(DBManager& db, const std::string& name) {
  db.dbRef.Child("Team").Query(
      {.orderByChild = "name", .startAt = name},
      ReadListThen<Team>(db.ActionQueueOf(), [](CloudOutcome outcome, const std::vector<Team>& teams) {
        if (outcome == CloudOutcome::Faulted) return CloseBusyWindow();
        if (outcome != CloudOutcome::Completed || !View::Instance) return;
        View::Instance->SearchTeamCallBack(teams);
      }));
  ShopLoadingWindow::CloseAfterTimeOut();
}

void KickWrites(DBManager& db, const User& member, const Team& team) {
  if (member.teamID.empty()) return CloseBusyWindow();
  if (TeamManager::Instance) Page().OnSendkickMessage(team.teamId, member);
  const CloudRef& root = db.dbRef;
  root.Child("UserHelpCount").Child(MonthKey()).Child(member.uid).Set("0");
  root.Child("TeamBlacklist").Child(team.teamId).Child(member.uid).Set("1");
  root.Child("Team").Child(team.teamId).Child("userNum").Set(std::max(team.userNum - 1, 0));
  root.Child("TeamUsers").Child(team.teamId).Child(member.uid).Remove();
  // Only the team's members of the player's records change: the panel's copy of the member may be older than what
  // the player has written since (a level, a social link), which must not be lost.
  for (const std::string& users : {RegionUsersPath(member.region), std::string("Users")}) {
    const CloudRef record = root.Child(users).Child(member.uid);
    record.Child("teamID").Set("");
    record.Child("teamName").Set("");
    std::function<void(CloudOutcome)> done;
    if (users == "Users") done = WriteThen(db.ActionQueueOf(), [] { DBManager::Instance->KickUserEnd(); });
    record.Child("badge").Set("badge_0", std::move(done));
  }
}

}  // namespace

void WriteUserRecord(const CloudRef& root, const User& user, const std::string& teamId,
                     std::function<void(CloudOutcome)> done) {
  const std::string json = ToJson(user);
  root.Child(RegionUsersPath(user.region)).Child(user.uid).SetJson(json);
  if (teamId.empty()) return root.Child("Users").Child(user.uid).SetJson(json, std::move(done));
  root.Child("Users").Child(user.uid).SetJson(json);
  root.Child("TeamUsers").Child(teamId).Child(user.uid).SetJson(json, std::move(done));
}

std::optional<std::string> KickRefusal(const std::optional<User>& leader, const std::optional<Team>& team,
                                       const User& member) {
  if (!leader || !team) return "no team";
  if (team->createUserID != leader->uid) return "only the leader may remove a member";
  if (member.uid.empty() || member.uid == leader->uid || member.uid == team->createUserID) {
    return "the leader can't be removed";
  }
  if (member.teamID != team->teamId) return "not a member of this team";
  return std::nullopt;
}

void DBManager::GetFirebaseState() {
  dbRef.Child("TeamState").Get(_actionQueue.HandOver([](CloudOutcome outcome, const CloudSnapshot& state) {
    if (!TeamManager::Instance) return;
    if (outcome != CloudOutcome::Completed) return Page().InitUserFaulted();
    Page().GetFireabseEnd(SwitchText(state));
  }));
}

void DBManager::InitUser(const std::string& userId) {
  dbRef.Child("Users").Child(userId).Get(
      ReadThen<User>(_actionQueue, [](CloudOutcome outcome, std::optional<User> user) {
        if (!TeamManager::Instance) return;
        if (outcome != CloudOutcome::Completed) return Page().InitUserFaulted();
        Page().InitUserEnd(std::move(user));
      }));
}

void DBManager::GetTeam(const std::string& teamId, bool /*flag*/) {
  dbRef.Child("Team").Child(teamId).Get(
      ReadThen<Team>(_actionQueue, [](CloudOutcome outcome, std::optional<Team> team) {
        if (outcome != CloudOutcome::Completed || !TeamManager::Instance) return;
        Page().GetTeamEnd(std::move(team));
      }));
}

void DBManager::GetRandomTeam() {
  dbRef.Child("Team").Query({.limitToLast = 10},
                            ReadListThen<Team>(_actionQueue, [](CloudOutcome outcome, const std::vector<Team>& teams) {
                              if (outcome != CloudOutcome::Completed || !RandomTeamView::Instance) return;
                              RandomTeamView::Instance->RandomTeamCallBack(teams);
                            }));
}

void DBManager::SearchTeam(const std::string& name) { SearchTeamFor<SearchTeamView>(*this, name); }
void DBManager::MyTeamSearchTeam(const std::string& name) { SearchTeamFor<MyTeamSearchTeamView>(*this, name); }

void DBManager::CreateUser(const std::string& name) {
  User user{
      .uid = dbRef.Child("Users").Push().Key(),
      .name = name,
      .region = StoredRegion(),
      .level = LevelToPublish(),
      .stageLevel = UserData::Instance->GetUserStageLevel() + 1,
  };
  WriteUserRecord(dbRef, user, "", WriteThen(_actionQueue, [user] {
                    if (TeamManager::Instance) Page().CreateUserEnd(user);
                  }));
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::CreateTeam(const std::string& name, const std::string& teamInfo, const std::string& badge, bool isOpen,
                           int openLevel) {
  TeamManager& page = Page();
  if (name.empty() || !page.firebaseUser) return;
  // The name becomes a part of the team's key, which may hold none of the characters that paths reserve.
  if (name.find('.') != std::string::npos || HasReservedCharacter(name)) return CloseBusyWindow();
  User& player = *page.firebaseUser;
  const std::string region = StoredRegion();
  const Team team{
      .teamId = dbRef.Child("Team").Push().Key() + "_" + name,
      .name = name,
      .createUserID = player.uid,
      .createUserName = player.name,
      .teamInfo = teamInfo,
      .badge = badge,
      .region = region.empty() ? "hk" : region,
      .score = 0,
      .isOpen = isOpen,
      .userNum = 1,
      .openLevel = openLevel,
  };
  const std::string json = ToJson(team);
  Logger::Info("====CreateTeam {}", json);
  dbRef.Child("Team").Child(team.teamId).SetJson(json);
  player.teamID = team.teamId;
  player.teamName = team.name;
  player.badge = team.badge;
  WriteUserRecord(dbRef, player, team.teamId, WriteThen(_actionQueue, [team] {
                    if (CreateTeamView::Instance) CreateTeamView::Instance->CreateTeamEnd(team);
                  }));
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::JoinTeam(const Team& team) {
  TeamManager& page = Page();
  if (!page.firebaseUser) return CloseBusyWindow();
  User& player = *page.firebaseUser;
  player.teamID = team.teamId;
  player.teamName = team.name;
  player.badge = team.badge;
  WriteUserRecord(dbRef, player, team.teamId, WriteThen(_actionQueue, [team] {
                    if (TeamManager::Instance) Page().JoinTeam(team);
                  }));
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::UserExitTeam(User user, const Team& team) {
  if (user.teamID.empty()) return CloseBusyWindow();
  const std::string teamId = user.teamID;
  dbRef.Child("Team").Child(teamId).Child("userNum").Set(std::max(team.userNum - 1, 0));
  dbRef.Child("TeamUsers").Child(teamId).Child(user.uid).Remove();
  user.teamID.clear();
  user.teamName.clear();
  user.badge = "badge_0";
  PerRun<Leaving>() = {teamId, user};
  // The page's own copy leaves the team too, so that rebuilding the page afterwards finds no team in it.
  if (TeamManager::Instance && Page().firebaseUser && Page().firebaseUser->uid == user.uid) Page().firebaseUser = user;
  const std::string json = ToJson(user);
  dbRef.Child(RegionUsersPath(user.region)).Child(user.uid).SetJson(json);
  dbRef.Child("Users").Child(user.uid).SetJson(json, WriteThen(_actionQueue, [] { Instance->ExitTeamEnd(); }));
  if (team.createUserID == user.uid && MyTeamManager::Instance) MyTeamManager::Instance->LeaderExitTeam(teamId);
}

void DBManager::ExitTeamEnd() {
  TeamManager& page = Page();
  const Leaving& left = PerRun<Leaving>();
  page.OnSendLeftMessage(left.teamId, left.user);
  dbRef.Child("UserHelpCount").Child(MonthKey()).Child(left.user.uid).Set("0");
  page.SetMyTeam(std::nullopt);
  if (MyTeamManager::Instance) MyTeamManager::Instance->ExitTeam();
  CloseBusyWindow();
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
  AliyunLog::Instance->TeamLog(EMTeamType::leave);
}

void DBManager::KickUser() {
  TeamManager& page = Page();
  if (!MyTeamManager::Instance) return CloseBusyWindow();
  const User member = MyTeamManager::Instance->selectKickUser;
  if (const std::optional<std::string> refusal = KickRefusal(page.firebaseUser, page.firebaseTeam, member)) {
    Logger::Info("DBManager::KickUser: {}", *refusal);
    return CloseBusyWindow();
  }
  const Team team = *page.firebaseTeam;
  StartRoutine(TeamManager::CheckNetwrok([this, member, team] { KickWrites(*this, member, team); }));
}

void DBManager::KickUserEnd() {
  CloseBusyWindow();
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
  if (MyTeamManager::Instance) MyTeamManager::Instance->OnClickMyTeamBtn();
  AliyunLog::Instance->TeamLog(EMTeamType::kick);
}

}  // namespace mirvo
