// The requests of the login chain and of the team operations. Each continuation only reads its answer and hands it
// to the main thread, where the team page, the panels and the windows go on.
#include "engine/core/guarded_action.h"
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

/// The end of a making as it is known: a team that was made keeps its price and opens its panel, one that was not gives
/// the price back and says why. Unknown, the note stays for the next login, and the player hears that it did not go.
/// The answer comes once: where the save of its end is refused, Try Again settles it by what it said.
void EndMaking(const Team& team, std::optional<TeamChangeEnd> end) {
  GuardedAction([team, end] {
    CreateTeamView::SettlePrice(team.teamId, end ? std::optional<bool>(*end == TeamChangeEnd::Made) : std::nullopt);
    const TeamChangeEnd told = end.value_or(TeamChangeEnd::Lost);
    if (told != TeamChangeEnd::Made) return TellWhyNot(told, GameTextKey::Team_createFailed);
    if (CreateTeamView::Instance) CreateTeamView::Instance->CreateTeamEnd(team);
  });
}

template <class View>
void SearchTeamFor(DBManager& db, const std::string& name) {
  db.dbRef.Child("Team").Query(
      {.orderByChild = "name", .startAt = name},
      ReadListThen<Team>(db.ActionQueueOf(), [](CloudOutcome outcome, const std::vector<Team>& teams) {
        if (outcome == CloudOutcome::Faulted) {
          CloseBusyWindow();
          return ShowNoConnection();
        }
        if (outcome != CloudOutcome::Completed || !View::Instance) return;
        View::Instance->SearchTeamCallBack(teams);
      }));
  ShopLoadingWindow::CloseAfterTimeOut();
}

}  // namespace

TeamMove MoveOf(const User& player, std::optional<Team> to) {
  User mover = player;
  mover.level = LevelToPublish();
  return {.player = std::move(mover), .from = player.teamID, .to = std::move(to)};
}

void TellWhyNot(TeamChangeEnd end, GameTextKey failed) {
  CloseBusyWindow();
  GameTopTip::Show(GameText(end == TeamChangeEnd::Full ? GameTextKey::Team_full : failed));
  if (end == TeamChangeEnd::Lost) return;
  // The team or the record is not what the windows were opened on: they close, and the page shows what the database
  // holds.
  CloseEveryWindow();
  if (end == TeamChangeEnd::Moved && TeamManager::Instance) TeamManager::Instance->InitUser();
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
        if (!TeamManager::Instance) return;
        if (outcome != CloudOutcome::Completed) return ShowNoConnection();
        Page().GetTeamEnd(std::move(team));
      }));
}

void DBManager::GetRandomTeam() {
  dbRef.Child("Team").Query({.limitToLast = 10},
                            ReadListThen<Team>(_actionQueue, [](CloudOutcome outcome, const std::vector<Team>& teams) {
                              // Not a panel without teams: the database did not answer.
                              if (outcome != CloudOutcome::Completed) return ShowNoConnection();
                              if (!RandomTeamView::Instance) return;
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
  // The price is taken first, with a note of the team that it paid for, in one save: whatever the answer, or a stop
  // before it, the team is paid for once, or the gold comes back. A refused save ends the tap here, as it was before.
  if (!CreateTeamView::TakePrice(team.teamId)) return;
  UIManager::OpenUIWindow<ShopLoadingWindow>();
  TeamMove move = MoveOf(player, team);
  move.makes = true;
  ChangeTeam(move, [team](TeamChangeEnd end) {
    if (end != TeamChangeEnd::Lost) return EndMaking(team, end);
    // A lost answer says nothing of whether the team stands, which only the database can say.
    CreateTeamView::ReadBackMaking(team.createUserID, team.teamId, [team](std::optional<bool> made) {
      if (!made) return EndMaking(team, std::nullopt);
      EndMaking(team, *made ? TeamChangeEnd::Made : TeamChangeEnd::Lost);
    });
  });
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::JoinTeam(const Team& team) {
  TeamManager& page = Page();
  if (!page.firebaseUser) return CloseBusyWindow();
  ChangeTeam(MoveOf(*page.firebaseUser, team), [team](TeamChangeEnd end) {
    if (end != TeamChangeEnd::Made) return TellWhyNot(end, GameTextKey::Team_joinFailed);
    if (TeamManager::Instance) Page().JoinTeam(team);
  });
  ShopLoadingWindow::CloseAfterTimeOut();
}

void DBManager::UserExitTeam(const User& user, const Team& /*team*/) {
  if (user.teamID.empty()) return CloseBusyWindow();
  ChangeTeam(MoveOf(user, std::nullopt), [user](TeamChangeEnd end) {
    if (end != TeamChangeEnd::Made) {
      TellWhyNot(end, GameTextKey::Team_leaveFailed);
      return CloseEveryWindow();
    }
    if (!DBManager::Instance) return;
    User left = user;
    ClearTeamFields(left);
    PerRun<Leaving>() = {user.teamID, left};
    // The page's own copy leaves the team too, so that rebuilding the page afterwards finds no team in it.
    if (TeamManager::Instance && Page().firebaseUser && Page().firebaseUser->uid == left.uid) {
      Page().firebaseUser = left;
    }
    DBManager::Instance->ExitTeamEnd();
  });
}

void DBManager::ExitTeamEnd() {
  TeamManager& page = Page();
  const Leaving& left = PerRun<Leaving>();
  page.OnSendLeftMessage(left.teamId, left.user);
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
  const User leader = *page.firebaseUser;
  // The panel's list may be out of date: the kick is judged on the member's row and record as the database holds them.
  StartRoutine(TeamManager::CheckNetwrok([leader, member, team] {
    KickFromTeam(leader, team.teamId, member, [member, team](KickEnd end) {
      if (end == KickEnd::Lost) {
        // The member stays, and the row's kick button asks again.
        CloseBusyWindow();
        return GameTopTip::Show(GameText(GameTextKey::Team_kickFailed));
      }
      if (end == KickEnd::Kicked && TeamManager::Instance) Page().OnSendkickMessage(team.teamId, member);
      if (end != KickEnd::Kicked) Logger::Info("DBManager::KickUser: {} ({})", member.uid, EnumName(end));
      if (DBManager::Instance) DBManager::Instance->KickUserEnd();
    });
  }));
}

void DBManager::KickUserEnd() {
  CloseBusyWindow();
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
  if (MyTeamManager::Instance) MyTeamManager::Instance->OnClickMyTeamBtn();
  AliyunLog::Instance->TeamLog(EMTeamType::kick);
}

}  // namespace mirvo
