// The requests of the login chain and of the team operations. Each continuation only reads its answer and hands it
// to the main thread, where the team page, the panels and the windows go on.
#include <algorithm>
#include <iterator>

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
#include "social/team_change.h"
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

/// The rest of a kick, once the member's row and record have left the team: the notice, the counters, the bar and the
/// regional copy of the record.
void KickFollowUps(DBManager& db, const User& member, const Team& team) {
  if (TeamManager::Instance) Page().OnSendkickMessage(team.teamId, member);
  const CloudRef& root = db.dbRef;
  root.Child("UserHelpCount").Child(MonthKey()).Child(member.uid).Set("0");
  root.Child("TeamBlacklist").Child(team.teamId).Child(member.uid).Set("1");
  root.Child("Team").Child(team.teamId).UpdateWhileThere({{"userNum", std::max(team.userNum - 1, 0)}});
  const std::string regional = RegionUsersPath(member.region);
  if (regional != "Users") {
    root.Child(regional)
        .Child(member.uid)
        .Transaction(
            [teamId = team.teamId](const std::optional<nlohmann::json>& record) { return WithoutTeam(record, teamId); },
            Unwatched);
  }
}

/// The member's record leaves the team, once its row has gone. Only while the record still names the team: one that
/// names another or none was no member, whose row alone goes, and nothing of whose own records is written. Only the
/// team fields change, since the panel's copy of the member may be older than what the player has written since (a
/// level, a social link).
void KickRecord(DBManager& db, const User& member, const Team& team) {
  db.dbRef.Child("Users")
      .Child(member.uid)
      .Transaction(
          [teamId = team.teamId](const std::optional<nlohmann::json>& record) { return WithoutTeam(record, teamId); },
          db.ActionQueueOf().HandOver([member, team](CloudOutcome outcome, bool left, const CloudSnapshot& /*record*/) {
            if (outcome == CloudOutcome::Cancelled || !DBManager::Instance) return;
            DBManager& db = *DBManager::Instance;
            if (outcome == CloudOutcome::Faulted) {
              // The row goes back, unless the player has meanwhile gone another way.
              db.dbRef.Child("TeamUsers")
                  .Child(team.teamId)
                  .Child(member.uid)
                  .Transaction(
                      [row = nlohmann::json::parse(ToJson(member))](
                          const std::optional<nlohmann::json>& current) -> std::optional<nlohmann::json> {
                        if (current) return std::nullopt;
                        return row;
                      },
                      Unwatched);
              return CloseBusyWindow();
            }
            if (left) {
              KickFollowUps(db, member, team);
            } else {
              Logger::Info("DBManager::KickUser: {} was no member, and only the row went", member.uid);
            }
            db.KickUserEnd();
          }));
}

void KickWrites(DBManager& db, const User& member, const Team& team) {
  if (member.teamID.empty()) return CloseBusyWindow();
  // The panel's list may be out of date. The row goes first, and the record only after it: a join that meets the kick
  // half-way finds its row gone and takes itself back, and a record left naming the team is mended by the player's
  // next login, which finds no row.
  db.dbRef.Child("TeamUsers")
      .Child(team.teamId)
      .Child(member.uid)
      .Transaction(
          RemoveRowStep(team.teamId, member.uid).change,
          db.ActionQueueOf().HandOver([member, team](CloudOutcome outcome, bool removed, const CloudSnapshot& /*row*/) {
            if (outcome == CloudOutcome::Faulted) return CloseBusyWindow();
            if (outcome != CloudOutcome::Completed || !DBManager::Instance) return;
            if (removed) return KickRecord(*DBManager::Instance, member, team);
            Logger::Info("DBManager::KickUser: {} is no longer in the team", member.uid);
            DBManager::Instance->KickUserEnd();
          }));
}

}  // namespace

User MemberOf(const User& player, const Team& team) {
  User member = player;
  SetTeamFields(member, team);
  member.level = LevelToPublish();
  return member;
}

void ToldWhyNot(const TeamChange& change, TeamChange::End end, std::size_t step, GameTextKey failed) {
  CloseBusyWindow();
  if (end == TeamChange::End::Refused && change.Step(step).refusal) {
    CloseEveryWindow();
    return GameTopTip::Show(GameText(*change.Step(step).refusal));
  }
  GameTopTip::Show(GameText(failed));
}

void WriteUserRecord(const CloudRef& root, const User& user, std::function<void(CloudOutcome)> done) {
  const std::string json = ToJson(user);
  root.Child(RegionUsersPath(user.region)).Child(user.uid).SetJson(json);
  root.Child("Users").Child(user.uid).SetJson(json, std::move(done));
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

void DBManager::StandInTeam(const User& player, int level) {
  dbRef.Child("TeamUsers")
      .Child(player.teamID)
      .Child(player.uid)
      .UpdateWhileThere({{"level", level}}, _actionQueue.HandOver([](CloudOutcome outcome, bool listed) {
        if (outcome == CloudOutcome::Cancelled || !TeamManager::Instance) return;
        // A write that did not get through says nothing of the row: the page goes on to the team.
        Page().StandsInTeam(listed || outcome == CloudOutcome::Faulted);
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
  Logger::Info("====CreateTeam {}", ToJson(team));
  // The team's own record first: the creator joins it, and pays for it, only once it stands. A team that the creator
  // can't pay for after all (the gold went meanwhile, or the profile can't be saved) is taken back, not given away.
  std::vector<TeamStep> steps{MakeTeamStep(team)};
  std::ranges::move(JoinSteps(player, MemberOf(player, team)), std::back_inserter(steps));
  TeamChange::Start({team.teamId}, std::move(steps), [team](TeamChange& change, TeamChange::End end, std::size_t step) {
    if (end != TeamChange::End::Made) return ToldWhyNot(change, end, step, GameTextKey::Team_createFailed);
    // Without the form, which takes the price, the team goes too.
    if (!CreateTeamView::Instance || !CreateTeamView::Instance->CreateTeamEnd(team)) change.TakeBack();
  });
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::JoinTeam(const Team& team) {
  TeamManager& page = Page();
  if (!page.firebaseUser) return CloseBusyWindow();
  const User& player = *page.firebaseUser;
  TeamChange::Start({team.teamId}, JoinSteps(player, MemberOf(player, team)),
                    [team](TeamChange& change, TeamChange::End end, std::size_t step) {
                      if (end != TeamChange::End::Made)
                        return ToldWhyNot(change, end, step, GameTextKey::Team_joinFailed);
                      if (TeamManager::Instance) Page().JoinTeam(team);
                    });
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::UserExitTeam(const User& user, const Team& team) {
  if (user.teamID.empty()) return CloseBusyWindow();
  TeamChange::Start(
      {user.teamID}, LeaveSteps(user), [user, team](TeamChange& change, TeamChange::End end, std::size_t step) {
        if (end != TeamChange::End::Made) {
          ToldWhyNot(change, end, step, GameTextKey::Team_leaveFailed);
          return CloseEveryWindow();
        }
        if (!DBManager::Instance) return;
        DBManager& db = *DBManager::Instance;
        const std::string& teamId = user.teamID;
        db.dbRef.Child("Team").Child(teamId).UpdateWhileThere({{"userNum", std::max(team.userNum - 1, 0)}});
        if (team.createUserID == user.uid) MyTeamManager::LeaderExitTeam(teamId);
        User left = user;
        ClearTeamFields(left);
        PerRun<Leaving>() = {teamId, left};
        // The page's own copy leaves the team too, so that rebuilding the page afterwards finds no team
        // in it.
        if (TeamManager::Instance && Page().firebaseUser && Page().firebaseUser->uid == left.uid) {
          Page().firebaseUser = left;
        }
        db.ExitTeamEnd();
      });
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
