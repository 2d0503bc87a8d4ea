/*
 * Shows one team with its members and decides whether the player may join it. Opening paints the
 * copy of the team picked on the page, then reads the month's help count and the team's record
 * side by side. The record's answer asks for the member list, and that list may ask for the
 * player's blacklist entry. The join gate is worked out again as these last two arrive, so it
 * starts closed and opens only once both have answered in the player's favour. A tap then joins
 * directly or goes through the change-team window.
 */
#include "social/team_info_window.h"

#include <fmt/format.h>

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/game_text.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "profile/user_data.h"
#include "social/create_team_manager.h"
#include "social/db_manager.h"
#include "social/team_manager.h"
#include "social/team_windows.h"

namespace mirvo {

MIRVO_COMPONENT(TeamInfoWindow);
MIRVO_COMPONENT(TeamInfoUserItem);

// Every condition must hold, and Blacklist::Unknown fails like Barred, so an unanswered lookup
// keeps the gate closed. The level is compared after adding one: with an openLevel of 20, a
// playerLevel of 19 gets in and 18 does not.
bool JoinGateOpen(const Team& team, int members, int playerLevel, bool hasRecord, Blacklist blacklist) {
  return members < kTeamSize && team.isOpen && playerLevel + 1 >= team.openLevel && hasRecord &&
         blacklist == Blacklist::Clear;
}

void TeamInfoWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(teamNameText, teamScoreText, weeklyHelpsText, requiredLevelText, typeText, membersText, teamInfoText,
               teamIcon, myTeamParent, joinBtn2, myTeamItemObj);
  MIRVO_HANDLERS(OnClickJoinTeam);
}

// Puts back every field that an earlier opening may have changed before anything is read. Without
// a selected team the window stays at its zeros, with the gate closed.
void TeamInfoWindow::OnOpen() {
  joinBtn2->SetActive(true);
  teamScore = 0;
  members_ = 0;
  membersKnown_ = false;
  blacklist_ = Blacklist::Unknown;
  gateOpen_ = false;
  CreateTeamManager::RemoveTransformObj(myTeamParent);
  team = TeamManager::Instance->selectTeam.value_or(Team{});
  teamScoreText->SetText(0);
  weeklyHelpsText->SetText("0");
  ShowFacts();
  if (team.teamId.empty() || !DBManager::Instance->dbRef) return;

  // Each answer is for the team that asked: one that comes after the window moved on to another team is dropped.
  const CloudRef& root = DBManager::Instance->dbRef;
  // A copy for the callbacks to compare with, since `team` itself may be replaced before they run.
  const std::string teamId = team.teamId;
  root.Child("TeamHelpCount")
      .Child(MonthKey())
      .Child(teamId)
      .Get(ReadTextThen(_actionQueue, [this, teamId](CloudOutcome outcome, std::optional<std::string> helps) {
        if (outcome != CloudOutcome::Completed || team.teamId != teamId) return;
        weeklyHelpsText->SetText(helps && !helps->empty() ? *helps : "0");
      }));
  root.Child("Team").Child(teamId).Get(
      ReadThen<Team>(_actionQueue, [this, teamId](CloudOutcome outcome, std::optional<Team> fresh) {
        if (outcome != CloudOutcome::Completed || !fresh || team.teamId != teamId) return;
        // The members are asked for only after this, because the gate and the leader's mark are
        // judged by the record's own openLevel, isOpen and createUserID.
        team = std::move(*fresh);
        ShowFacts();
        DBManager::Instance->dbRef.Child("TeamUsers")
            .Child(teamId)
            .Query({.orderByChild = "level"},
                   ReadListThen<User>(_actionQueue, [this, teamId](CloudOutcome listed, std::vector<User> members) {
                     if (listed != CloudOutcome::Completed || team.teamId != teamId) return;
                     ShowMembers(std::move(members));
                   }));
      }));
}

void TeamInfoWindow::ShowFacts() {
  teamNameText->SetWrittenText(team.name);
  teamInfoText->SetWrittenText(ShownDescription(team));
  ShowBadge(*teamIcon, team.badge);
  typeText->SetText(GameText(team.isOpen ? GameTextKey::Team_open : GameTextKey::Team_close));
  membersText->SetText(fmt::format("{}/{}", team.userNum, kTeamSize));
  requiredLevelText->SetText(team.openLevel);
}

void TeamInfoWindow::ShowMembers(std::vector<User> members) {
  // Two openings on the same team both pass the id check, so the rows of an earlier list go first,
  // or members would show twice.
  CreateTeamManager::RemoveTransformObj(myTeamParent);
  const int count = static_cast<int>(members.size());
  members_ = count;
  membersKnown_ = true;
  const std::optional<User>& player = TeamManager::Instance->firebaseUser;
  // Passing Clear asks whether everything but the blacklist lets the player in; only then is the
  // lookup worth making. It also ensures that `player` holds a value before its uid is used.
  if (JoinGateOpen(team, count, UserData::Instance->GetUserLevel(), player.has_value(), Blacklist::Clear)) {
    const std::string teamId = team.teamId;
    DBManager::Instance->dbRef.Child("TeamBlacklist")
        .Child(teamId)
        .Child(player->uid)
        .Get(ReadTextThen(_actionQueue, [this, teamId](CloudOutcome outcome, std::optional<std::string> barred) {
          if (outcome != CloudOutcome::Completed || team.teamId != teamId) return;
          // Any non-empty text bars the player; a missing or empty entry clears. A failed read
          // returns above and leaves Unknown.
          blacklist_ = barred && !barred->empty() ? Blacklist::Barred : Blacklist::Clear;
          ShowGate();
        }));
  }
  typeText->SetText(GameText(team.isOpen ? GameTextKey::Team_open : GameTextKey::Team_close));
  // The length of the list just read replaces the record's stored count, here, on the screen and
  // in the database.
  team.userNum = count;
  membersText->SetText(fmt::format("{}/{}", count, kTeamSize));
  if (!team.teamId.empty()) {
    DBManager::Instance->dbRef.Child("Team").Child(team.teamId).UpdateWhileThere({{"userNum", count}});
  }
  for (int index = 0; index < count; ++index) {
    // The list is ordered by level, and reading it from the end puts the highest first: of three
    // members, row 0 shows members[2] and row 2 members[0].
    const User& member = members[static_cast<std::size_t>(count - 1 - index)];
    const Ref<Object> row = myTeamItemObj.Instantiate(myTeamParent);
    row->SetActive(true);
    row->Get<TeamInfoUserItem>()->InitUserInfo(index, member, team);
  }
  // The sum of this list alone, however many lists of the team came in.
  teamScore = TeamScore(members);
  teamScoreText->SetText(teamScore);
  ShowGate();
}

void TeamInfoWindow::ShowGate() {
  const std::optional<User>& player = TeamManager::Instance->firebaseUser;
  // Until the list arrives members_ is 0, which would pass for a team with room; membersKnown_
  // rules that out.
  gateOpen_ =
      membersKnown_ && JoinGateOpen(team, members_, UserData::Instance->GetUserLevel(), player.has_value(), blacklist_);
  // Inverted on purpose: joinBtn2 is what shows while joining is not possible.
  joinBtn2->SetActive(!gateOpen_);
}

void TeamInfoWindow::OnClickJoinTeam() {
  TeamManager& page = *TeamManager::Instance;
  if (!page.firebaseUser || page.firebaseUser->teamID == team.teamId) return;
  // The layout covers the button while the gate is closed; the operation does not rely on it.
  if (!gateOpen_) return;
  if (page.firebaseUser->teamID.empty()) {
    UIManager::OpenUIWindow<ShopLoadingWindow>();
    DBManager::Instance->JoinTeam(team);
  } else {
    page.changeToTeam = team;
    UIManager::OpenUIWindow<ChangeTeamWindow>();
  }
}

void TeamInfoUserItem::Describe(Schema& schema) {
  Component::Describe(schema);
  MIRVO_FIELDS(index1, index2, index3, index4, leaderObj, indexText, nameText, levelText);
}

void TeamInfoUserItem::InitUserInfo(int index, const User& user, const Team& team) {
  ShowPlace(index, {index1, index2, index3}, index4, *indexText);
  levelText->SetText(MemberLevel(user));
  nameText->SetWrittenText(user.name);
  const bool leader = user.uid == team.createUserID;
  leaderObj->SetActive(leader);
  // Rows are made anew for each list, so a name moved here never has to be moved back for a
  // leader.
  if (!leader) nameText->object->anchoredPosition.y = 0;
}

}  // namespace mirvo
