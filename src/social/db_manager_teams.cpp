// The requests of the login chain and of the team operations. Each continuation only reads its answer and hands it
// to the main thread, where the team page, the panels and the windows go on.
#include <algorithm>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "framework/records/record_manager.h"
#include "framework/ui/game_top_tip.h"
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

/// For a change whose end no one waits for.
void Unwatched(CloudOutcome /*outcome*/, bool /*committed*/, const CloudSnapshot& /*node*/) {}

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

/// The record as it stands with the team, its name and badge of `user`, and all the rest kept: what the player wrote
/// from elsewhere since the page read the record (the level of the login, a social link) stays. A node that holds no
/// record becomes `user`'s whole record.
nlohmann::json WithTeamFields(const std::optional<nlohmann::json>& current, const User& user) {
  if (!current || !current->is_object()) return nlohmann::json::parse(ToJson(user));
  nlohmann::json record = *current;
  record["teamID"] = user.teamID;
  record["teamName"] = user.teamName;
  record["badge"] = user.badge;
  return record;
}

/// The record without its team, its name and badge, while it still names that team; nothing (no change) once it names
/// another or none, as after the player moved on.
std::optional<nlohmann::json> WithoutTeam(const std::optional<nlohmann::json>& current, const std::string& teamId) {
  if (!current || !current->is_object()) return std::nullopt;
  const auto named = current->find("teamID");
  if (named == current->end() || !named->is_string() || named->get<std::string>() != teamId) return std::nullopt;
  return WithTeamFields(current, User{});
}

/// The team's members with `member` among them, while the team has room for one more; nothing (no change) when it is
/// full. A member already listed keeps the place.
std::optional<nlohmann::json> WithMember(const std::optional<nlohmann::json>& members, const User& member) {
  nlohmann::json list = members && members->is_object() ? *members : nlohmann::json::object();
  if (!list.contains(member.uid) && static_cast<int>(list.size()) >= kTeamSize) return std::nullopt;
  list[member.uid] = nlohmann::json::parse(ToJson(member));
  return list;
}

/// The rest of a kick, once the member's record has left the team: the notice, the counters, the bar, the member list
/// and the regional copy of the record.
void KickFollowUps(DBManager& db, const User& member, const Team& team) {
  if (TeamManager::Instance) Page().OnSendkickMessage(team.teamId, member);
  const CloudRef& root = db.dbRef;
  root.Child("UserHelpCount").Child(MonthKey()).Child(member.uid).Set("0");
  root.Child("TeamBlacklist").Child(team.teamId).Child(member.uid).Set("1");
  root.Child("Team").Child(team.teamId).Child("userNum").Set(std::max(team.userNum - 1, 0));
  root.Child("TeamUsers").Child(team.teamId).Child(member.uid).Remove();
  const std::string regional = RegionUsersPath(member.region);
  if (regional != "Users") {
    root.Child(regional)
        .Child(member.uid)
        .Transaction(
            [teamId = team.teamId](const std::optional<nlohmann::json>& record) { return WithoutTeam(record, teamId); },
            Unwatched);
  }
}

void KickWrites(DBManager& db, const User& member, const Team& team) {
  if (member.teamID.empty()) return CloseBusyWindow();
  // The panel's list may be out of date: the member may have moved to another team since, whose record must not lose
  // its team. So the record leaves the team only while it still names this one, and the rest of the kick follows
  // only then. Only the team fields change: the panel's copy of the member may be older than what the player has
  // written since (a level, a social link), which must not be lost.
  db.dbRef.Child("Users")
      .Child(member.uid)
      .Transaction(
          [teamId = team.teamId](const std::optional<nlohmann::json>& record) { return WithoutTeam(record, teamId); },
          db.ActionQueueOf().HandOver([member, team](CloudOutcome outcome, bool left, const CloudSnapshot& /*record*/) {
            if (outcome == CloudOutcome::Faulted) return CloseBusyWindow();
            if (outcome != CloudOutcome::Completed || !DBManager::Instance) return;
            if (left) {
              KickFollowUps(*DBManager::Instance, member, team);
            } else {
              Logger::Info("DBManager::KickUser: {} is no longer in the team", member.uid);
            }
            DBManager::Instance->KickUserEnd();
          }));
}

/// The creator's place among the members of a team whose record is written, then the creator's own record; the end
/// step, which takes the price, follows the last. A write that faults takes the team back.
void JoinCreatedTeam(DBManager& db, const Team& team, const User& member) {
  db.dbRef.Child("TeamUsers")
      .Child(team.teamId)
      .Child(member.uid)
      .SetJson(ToJson(member), db.ActionQueueOf().HandOver([team, member](CloudOutcome joined) {
        if (!DBManager::Instance) return;
        DBManager& db = *DBManager::Instance;
        if (joined != CloudOutcome::Completed) {
          if (joined == CloudOutcome::Faulted) CloseBusyWindow();
          return db.UndoCreateTeam(team);
        }
        if (TeamManager::Instance && Page().firebaseUser && Page().firebaseUser->uid == member.uid) {
          SetTeamFields(*Page().firebaseUser, team);
        }
        WriteTeamFields(db.dbRef, member, db.ActionQueueOf().HandOver([team](CloudOutcome written) {
          // Without the form, which takes the price, the team goes too.
          if (written == CloudOutcome::Completed) {
            if (CreateTeamView::Instance) return CreateTeamView::Instance->CreateTeamEnd(team);
          } else if (written == CloudOutcome::Faulted) {
            CloseBusyWindow();
          }
          if (DBManager::Instance) DBManager::Instance->UndoCreateTeam(team);
        }));
      }));
}

}  // namespace

User MemberOf(const User& player, const Team& team) {
  User member = player;
  SetTeamFields(member, team);
  member.level = LevelToPublish();
  return member;
}

bool Admitted(CloudOutcome outcome, bool admitted) {
  if (outcome == CloudOutcome::Faulted) CloseBusyWindow();
  if (outcome != CloudOutcome::Completed) return false;
  if (!admitted) {
    CloseEveryWindow();
    GameTopTip::Show(GameText(kTeamFull));
  }
  return admitted;
}

void WriteUserRecord(const CloudRef& root, const User& user, std::function<void(CloudOutcome)> done) {
  const std::string json = ToJson(user);
  root.Child(RegionUsersPath(user.region)).Child(user.uid).SetJson(json);
  root.Child("Users").Child(user.uid).SetJson(json, std::move(done));
}

void WriteTeamFields(const CloudRef& root, const User& user, std::function<void(CloudOutcome)> done) {
  const auto change = [user](const std::optional<nlohmann::json>& record) -> std::optional<nlohmann::json> {
    return WithTeamFields(record, user);
  };
  const std::string regional = RegionUsersPath(user.region);
  if (regional != "Users") root.Child(regional).Child(user.uid).Transaction(change, Unwatched);
  root.Child("Users").Child(user.uid).Transaction(
      change, [done = std::move(done)](CloudOutcome outcome, bool /*committed*/, const CloudSnapshot& /*record*/) {
        if (done) done(outcome);
      });
}

void AdmitMember(const CloudRef& root, const User& member, std::function<void(CloudOutcome, bool admitted)> done) {
  root.Child("TeamUsers")
      .Child(member.teamID)
      .Transaction([member](const std::optional<nlohmann::json>& members) { return WithMember(members, member); },
                   [done = std::move(done)](CloudOutcome outcome, bool admitted, const CloudSnapshot& /*members*/) {
                     done(outcome, admitted);
                   });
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
  WriteUserRecord(dbRef, user, WriteThen(_actionQueue, [user] {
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
  const User& player = *page.firebaseUser;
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
  // The team's own record first: the creator joins it, and pays for it, only once it is written.
  dbRef.Child("Team").Child(team.teamId).SetJson(json, WriteThen(_actionQueue, [team, member = MemberOf(player, team)] {
                                                   if (Instance) JoinCreatedTeam(*Instance, team, member);
                                                 }));
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::UndoCreateTeam(const Team& team) {
  if (TeamManager::Instance && Page().firebaseUser && Page().firebaseUser->uid == team.createUserID) {
    User& player = *Page().firebaseUser;
    dbRef.Child("TeamUsers").Child(team.teamId).Child(player.uid).Remove();
    if (player.teamID == team.teamId) {
      ClearTeamFields(player);
      WriteTeamFields(dbRef, player, {});
    }
  }
  dbRef.Child("Team").Child(team.teamId).Remove();
}

void DBManager::JoinTeam(const Team& team) {
  TeamManager& page = Page();
  if (!page.firebaseUser) return CloseBusyWindow();
  AdmitMember(dbRef, MemberOf(*page.firebaseUser, team),
              _actionQueue.HandOver([team](CloudOutcome outcome, bool admitted) {
                if (!Admitted(outcome, admitted) || !TeamManager::Instance || !Page().firebaseUser) return;
                User& player = *Page().firebaseUser;
                SetTeamFields(player, team);
                WriteTeamFields(Instance->dbRef, player, WriteThen(Instance->ActionQueueOf(), [team] {
                                  if (TeamManager::Instance) Page().JoinTeam(team);
                                }));
              }));
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::UserExitTeam(User user, const Team& team) {
  if (user.teamID.empty()) return CloseBusyWindow();
  const std::string teamId = user.teamID;
  dbRef.Child("Team").Child(teamId).Child("userNum").Set(std::max(team.userNum - 1, 0));
  dbRef.Child("TeamUsers").Child(teamId).Child(user.uid).Remove();
  ClearTeamFields(user);
  PerRun<Leaving>() = {teamId, user};
  // The page's own copy leaves the team too, so that rebuilding the page afterwards finds no team in it.
  if (TeamManager::Instance && Page().firebaseUser && Page().firebaseUser->uid == user.uid) Page().firebaseUser = user;
  WriteTeamFields(dbRef, user, WriteThen(_actionQueue, [] { Instance->ExitTeamEnd(); }));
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
