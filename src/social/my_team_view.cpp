/*
 * Fills the member tab and the team details window from the database. InitMyTeamView shows the
 * name and badge at once and requests the member list; GetTeamUserEnd later draws a row for each
 * member, writes the team's size and score back, and asks for a hand-over when no listed member
 * leads. Database answers pass through the action queue of the component that asked, and are shown
 * when its Update drains it. The details window takes score and size from the member tab, so they
 * are as fresh as the last list.
 */
#include "social/my_team_view.h"

#include <fmt/format.h>

#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "framework/ui/ui_manager.h"
#include "social/chat_view.h"
#include "social/create_team_manager.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/network_probe.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

/// The most members a team has.
constexpr int kTeamSize = 50;

CloudRef Root() { return DBManager::Instance ? DBManager::Instance->dbRef : CloudRef{}; }

/// A counter's value as it is shown: its text, or "0" for none.
std::string CountText(const std::optional<std::string>& value) { return value && !value->empty() ? *value : "0"; }

/// Reads a counter and hands what it shows to `queue`; a faulted read hands nothing.
void ReadCount(const CloudRef& node, const ActionQueue& queue, std::function<void(const std::string&)> show) {
  node.Get([handle = queue.GetHandle(), show = std::move(show)](CloudOutcome outcome, const CloudSnapshot& value) {
    // After a failed read the text shown before stays, while a counter that was read but doesn't
    // exist shows "0".
    if (outcome != CloudOutcome::Completed) return;
    handle.Post([show, text = CountText(ValueText(value))] { show(text); });
  });
}

}  // namespace

// The result is always a number, whatever form was stored: 7 and "7" both give 8. A missing node,
// text that doesn't parse or a negative count is taken as 0 and gives 1. The text form does occur,
// as leaving a team or being kicked writes "0".
std::optional<nlohmann::json> RaiseHelpCount(const std::optional<nlohmann::json>& current) {
  std::int64_t count = 0;
  if (current && current->is_number_integer()) count = current->get<std::int64_t>();
  if (current && current->is_string()) count = ParseNumber<std::int64_t>(current->get<std::string>()).value_or(0);
  return nlohmann::json(std::max<std::int64_t>(count, 0) + 1);
}

MemberOrder OrderMembers(const std::vector<User>& byLevel, const std::string& leaderId) {
  // The database lists by rising level, so the list is reversed. A at level 3, B at 7 and C at 7
  // become C, B, A, and with A as leader `leader` is 2. It stays empty when the leader is not
  // listed.
  MemberOrder order{.members = {byLevel.rbegin(), byLevel.rend()}};
  for (int index = 0; index < static_cast<int>(order.members.size()) && !order.leader; ++index) {
    if (order.members[index].uid == leaderId) order.leader = index;
  }
  return order;
}

MIRVO_COMPONENT(MyTeamView);
MIRVO_COMPONENT(UserInfoItem);
MIRVO_COMPONENT(MyTeamInfoWindow);

void MyTeamView::Describe(Schema& schema) {
  MIRVO_FIELDS(myTeamItemObj, teamIcon, teamNameText, teamMembersText);
  MIRVO_HANDLERS(OnClickTeamInfo);
}

void MyTeamView::InitMyTeamView() {
  // The old score must not show as the new team's while the list is loading; GetTeamUserEnd sets
  // it again.
  teamScore = 0;
  if (MyTeamManager::Instance) GetTeamUser(MyTeamManager::Instance->myTeam.teamId);
  if (TeamManager::Instance && TeamManager::Instance->firebaseTeam) {
    const Team& team = *TeamManager::Instance->firebaseTeam;
    teamNameText->SetWrittenText(team.name);
    ShowBadge(*teamIcon, team.badge);
  }
}

void MyTeamView::GetTeamUser(const std::string& teamid) {
  const CloudRef root = Root();
  if (!root || teamid.empty()) return;
  // The order by level is what OrderMembers relies on. The records are read in the callback, and
  // `this` is used only by the posted action, which Update runs.
  root.Child("TeamUsers")
      .Child(teamid)
      .Query({.orderByChild = "level"},
             [handle = _actionQueue.GetHandle(), this](CloudOutcome outcome, const CloudSnapshot& list) {
               // Only a list that was read: an empty one would remove the team. The panel shows no member count
               // that was never read either: the pages say that there is no connection.
               if (outcome != CloudOutcome::Completed) return handle.Post([] { ShowNoConnection(); });
               handle.Post([this, members = ReadRecords<User>(list)] { GetTeamUserEnd(members); });
             });
}

void MyTeamView::GetTeamUserEnd(const std::vector<User>& teamUserList) {
  // The answer comes later than the request, so the player may have lost the team by now; then
  // nothing is drawn or written.
  if (!MyTeamManager::Instance || !TeamManager::Instance || !TeamManager::Instance->firebaseTeam) return;
  const Ref<Object> parent = MyTeamManager::Instance->myTeamParent;
  const Team& team = *TeamManager::Instance->firebaseTeam;
  // The rows are cleared here as well as on the tap: when two loads overlap, the second would
  // otherwise list every member again.
  MyTeamManager::RemoveTransformObj(parent);
  const int count = static_cast<int>(teamUserList.size());
  teamMembersText->SetText(fmt::format("{}/{}", count, kTeamSize));

  // The score is this list's own sum: two loads that overlap (a double tap on the tab) each count the team once.
  const MemberOrder order = OrderMembers(teamUserList, team.createUserID);
  for (int index = 0; index < count; ++index) {
    myTeamItemObj.Instantiate(parent)->Get<UserInfoItem>()->InitUserInfo(index, order.members[index]);
  }
  teamScore = TeamScore(teamUserList);
  // This also corrects the stored size: a player who moves straight to another team leaves the old
  // team's userNum as it was until its list is next shown.
  Root().Child("Team").Child(team.teamId).UpdateWhileThere({{"userNum", count}, {"score", teamScore}});
  // An empty list has no leader either. LeaderExitTeam judges again inside a transaction, so a
  // list that is out of date by now can't depose a leader who is still a member.
  if (!order.leader) MyTeamManager::LeaderExitTeam(team.teamId);
  if (ChatView::Instance) ChatView::Instance->UpdateOnline();
}

void MyTeamView::OnClickTeamInfo() { UIManager::OpenUIWindow<MyTeamInfoWindow>(); }

void UserInfoItem::Describe(Schema& schema) {
  MIRVO_FIELDS(index1, index2, index3, index4, indexText, helpsText, helpsText1, levelText, levelText1, nomal, leader,
               isMe, meIsLeader, nomalNameText, leaderNameText, isMeNameText, meIsLeaderNameText, colorBule,
               colorOrange, kickObj);
  MIRVO_HANDLERS(OnClickItem, OnClickKick);
}

void UserInfoItem::InitUserInfo(int index, User member) {
  user = std::move(member);
  // Everything is hidden first, so that exactly one style and one colour are on afterwards.
  for (const Ref<Object>& hidden : {kickObj, nomal, leader, isMe, meIsLeader, colorBule, colorOrange}) {
    hidden->SetActive(false);
  }
  const TeamManager& teams = *TeamManager::Instance;
  const std::string leaderId = teams.firebaseTeam ? teams.firebaseTeam->createUserID : "";
  const bool own = teams.firebaseUser && user.uid == teams.firebaseUser->uid;
  Ref<Object> style = nomal;
  Ref<Text> name = nomalNameText;
  // The case of being both must come first, or the player's own row as leader would get the plain
  // isMe style.
  if (own && user.uid == leaderId) {
    style = meIsLeader, name = meIsLeaderNameText;
  } else if (own) {
    style = isMe, name = isMeNameText;
  } else if (user.uid == leaderId) {
    style = leader, name = leaderNameText;
  }
  // Only the nomal style goes with colorBule; the other three take colorOrange.
  style->SetActive(true);
  (style == nomal ? colorBule : colorOrange)->SetActive(true);
  name->SetWrittenText(user.name);

  ShowPlace(index, {index1, index2, index3}, index4, *indexText);

  // The count in the member's record fills the row until GetHelps brings this month's counter, and
  // stays if that read fails.
  ShowHelps(std::to_string(user.helps));
  const std::string level = GameText(GameTextKey::level, {std::to_string(MemberLevel(user))});
  levelText->SetText(level);
  levelText1->SetText(level);
  GetHelps(user.uid);
}

void UserInfoItem::ShowHelps(const std::string& helps) {
  helpsText->SetText(helps);
  helpsText1->SetText(helps);
}

void UserInfoItem::GetHelps(const std::string& uid) {
  const CloudRef root = Root();
  if (!root || uid.empty()) return;
  ReadCount(root.Child("UserHelpCount").Child(MonthKey()).Child(uid), _actionQueue,
            [this](const std::string& helps) { ShowHelps(helps); });
}

void UserInfoItem::OnClickItem() {
  const TeamManager& teams = *TeamManager::Instance;
  if (!teams.firebaseUser || !teams.firebaseTeam) return;
  const std::string& own = teams.firebaseUser->uid;
  // Only the leader gets past this, and not on the leader's own row, so nobody is offered a kick
  // of themselves.
  if (teams.firebaseTeam->createUserID != own || user.uid == own) return;
  kickObj->SetActive(!kickObj->IsActive());
}

void UserInfoItem::OnClickKick() {
  // The pick is stored before the window opens, so it is in place from the window's start.
  if (MyTeamManager::Instance) MyTeamManager::Instance->selectKickUser = user;
  UIManager::OpenUIWindow("KickTeamWindow");
}

void MyTeamInfoWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(teamNameText, teamInfoText, teamScoreText, weeklyHelpsText, requiredLevelText, typeText, membersText,
               teamIcon, editBtn);
  MIRVO_HANDLERS(OnClickLeave, OnClickEdit);
}

void MyTeamInfoWindow::OnOpen() {
  // It shows the player's own team, so without one there is nothing to show.
  const Ref<TeamManager>& teams = TeamManager::Instance;
  if (!teams || !teams->firebaseTeam || !teams->firebaseUser) return UIManager::CloseUIWindow(this, false);
  // A copy is kept, so the window goes on showing the team as it was on opening, even if
  // TeamManager's changes.
  team = *teams->firebaseTeam;
  editBtn->SetActive(team.createUserID == teams->firebaseUser->uid);
  teamNameText->SetWrittenText(team.name);
  teamInfoText->SetWrittenText(ShownDescription(team));
  ShowBadge(*teamIcon, team.badge);
  typeText->SetText(GameText(team.isOpen ? GameTextKey::Team_open : GameTextKey::Team_close));
  // Nothing is read anew here: without a member tab the score is 0 and the size blank, and while
  // its list is loading the score is 0 too.
  teamScoreText->SetText(MyTeamView::Instance ? MyTeamView::Instance->teamScore : 0);
  membersText->SetText(MyTeamView::Instance ? MyTeamView::Instance->teamMembersText->GetText() : "");
  requiredLevelText->SetText(team.openLevel);
  InitHelpCount();
}

void MyTeamInfoWindow::InitHelpCount() {
  const CloudRef root = Root();
  const Ref<TeamManager>& teams = TeamManager::Instance;
  if (!root || !teams || !teams->firebaseUser || teams->firebaseUser->teamID.empty()) return;
  // Despite the name of weeklyHelpsText, the counter is that of the month.
  ReadCount(root.Child("TeamHelpCount").Child(MonthKey()).Child(teams->firebaseUser->teamID), _actionQueue,
            [this](const std::string& helps) { weeklyHelpsText->SetText(helps); });
}

void MyTeamInfoWindow::OnClickLeave() { UIManager::OpenUIWindow("ExitTeamWindow"); }
void MyTeamInfoWindow::OnClickEdit() { UIManager::OpenUIWindow("TeamEditWindow"); }

}  // namespace mirvo
