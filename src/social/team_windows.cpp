#include "social/team_windows.h"

#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/markup.h"
#include "engine/text/text.h"
#include "engine/text/utf8.h"
#include "engine/ui/input_field.h"
#include "framework/language/game_text.h"
#include "framework/ui/ui_manager.h"
#include "hub/level_scene.h"
#include "hub/windows/shop_loading_window.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"
#include "social/cloud_answers.h"
#include "social/create_team_manager.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_change.h"
#include "social/team_info_window.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

constexpr std::size_t kShortestUserName = 3;

TeamManager& Page() { return *TeamManager::Instance; }

/// The player is the leader of the team that the page holds.
bool LeadsOwnTeam() {
  const TeamManager& page = Page();
  return page.firebaseUser && page.firebaseTeam && page.firebaseTeam->createUserID == page.firebaseUser->uid;
}

}  // namespace

MIRVO_COMPONENT(TeamCreateUserWindow);
MIRVO_COMPONENT(TeamEditWindow);
MIRVO_COMPONENT(KickTeamWindow);
MIRVO_COMPONENT(ExitTeamWindow);
MIRVO_COMPONENT(ChangeTeamWindow);

void TeamCreateUserWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(userNameInputField, tipText);
  MIRVO_HANDLERS(OnClickCreateUser);
}

void TeamCreateUserWindow::OnOpen() { tipText->object->SetActive(false); }

void TeamCreateUserWindow::OnClickCreateUser() {
  const std::string name(Trim(userNameInputField->GetText()));
  // A name is no key, but it stands in texts and logs: one with the characters that paths reserve is refused too.
  if (DecodeUtf8(name).size() >= kShortestUserName && !ReservedSymbol(name) &&
      CreateTeamManager::PassesTextCheck(name, /*logFindings=*/true)) {
    UIManager::OpenUIWindow<ShopLoadingWindow>();
    DBManager::Instance->CreateUser(name);
    return;
  }
  tipText->SetText(GameText(GameTextKey::Team_invalidName));
  FloatTip(tipText, {0, -185}, {0, -100});
}

void TeamEditWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(tipText, teamNameText, typeText, openLevelText, teamIcon, teamInfoInputField);
  MIRVO_HANDLERS(OnClickLeftType, OnClickRightType, OnClickLeftOpenLvel, OnClickRightOpenLvel, OnClickSave);
}

void TeamEditWindow::OnOpen() {
  tipText->object->SetActive(false);
  const Team team = Page().firebaseTeam.value_or(Team{});
  teamNameText->SetWrittenText(team.name);
  ShowBadge(*teamIcon, team.badge);
  isOpen = team.isOpen;
  typeText->SetText(GameText(isOpen ? GameTextKey::Team_open : GameTextKey::Team_close));
  teamInfoInputField->SetText(team.teamInfo);
  openLevel = team.openLevel;
  openLevelText->SetText(openLevel);
}

void TeamEditWindow::ToggleType() {
  const std::string open = GameText(GameTextKey::Team_open);
  isOpen = typeText->GetText() != open;
  typeText->SetText(isOpen ? open : GameText(GameTextKey::Team_closed));
}

void TeamEditWindow::OnClickLeftType() { ToggleType(); }
void TeamEditWindow::OnClickRightType() { ToggleType(); }

void TeamEditWindow::OnClickLeftOpenLvel() {
  openLevel = std::max(openLevel - CreateTeamView::kLevelStep, 0);
  openLevelText->SetText(openLevel);
}

void TeamEditWindow::OnClickRightOpenLvel() {
  if (openLevel + CreateTeamView::kLevelStep <= UserData::Instance->GetUserLevel()) {
    openLevel += CreateTeamView::kLevelStep;
  }
  openLevelText->SetText(openLevel);
}

void TeamEditWindow::OnClickSave() {
  const std::string description(Trim(teamInfoInputField->GetText()));
  if (!CreateTeamManager::PassesTextCheck(description, /*logFindings=*/false)) {
    tipText->SetText(GameText(GameTextKey::Team_invalidDescription));
    FloatTip(tipText, {0, 0}, {0, 80});
    return;
  }
  if (!LeadsOwnTeam()) {
    Logger::Info("TeamEditWindow: only the leader may edit the team");
    return UIManager::CloseAllUI(/*isPlayAnim=*/false);
  }
  AliyunLog::Instance->TeamLog(EMTeamType::edit);
  Team& team = *Page().firebaseTeam;
  team.isOpen = isOpen;
  team.openLevel = openLevel;
  team.teamInfo = description;
  // Only what the form changes: the members, the score and the leader in the page's copy may be older than the
  // database's, which the whole record would overwrite.
  DBManager::Instance->dbRef.Child("Team")
      .Child(team.teamId)
      .UpdateWhileThere({{"teamInfo", team.teamInfo}, {"isOpen", team.isOpen}, {"openLevel", team.openLevel}});
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
}

void KickTeamWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(nameText);
  MIRVO_HANDLERS(OnClickKickUser);
}

void KickTeamWindow::OnOpen() {
  user = MyTeamManager::Instance ? MyTeamManager::Instance->selectKickUser : User{};
  // The name is the player's own writing, and is shown as it stands inside the sentence's colours.
  nameText->SetText(GameText(GameTextKey::Team_kick, {EscapeMarkup(user.name)}));
}

void KickTeamWindow::OnClickKickUser() {
  StartRoutine(TeamManager::CheckNetwrok([] { DBManager::Instance->KickUser(); }));
}

void ExitTeamWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_HANDLERS(OnClickLeaveTeam);
}

void ExitTeamWindow::OnClickLeaveTeam() {
  StartRoutine(TeamManager::CheckNetwrok([] {
    TeamManager& page = Page();
    if (!page.firebaseUser || !page.firebaseTeam) return CloseBusyWindow();
    DBManager::Instance->UserExitTeam(*page.firebaseUser, *page.firebaseTeam);
  }));
}

void ChangeTeamWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(teamNameText, toTeamNameText, teamIcon, toTeamIcon);
  MIRVO_HANDLERS(OnClickChangeTeam);
}

void ChangeTeamWindow::OnOpen() {
  team = Page().firebaseTeam.value_or(Team{});
  const Team target = Page().changeToTeam.value_or(Team{});
  teamNameText->SetWrittenText(team.name);
  ShowBadge(*teamIcon, team.badge);
  toTeamNameText->SetWrittenText(target.name);
  ShowBadge(*toTeamIcon, target.badge);
}

void ChangeTeamWindow::OnClickChangeTeam() {
  TeamManager& page = Page();
  if (!page.firebaseUser || !page.changeToTeam) return;
  const Team target = *page.changeToTeam;
  // The same gate as joining: the team's window must still let the player in.
  const Ref<TeamInfoWindow> info = UIManager::GetUI<TeamInfoWindow>();
  if (!info || !info->MayJoin(target.teamId)) return;
  UIManager::OpenUIWindow<ShopLoadingWindow>();
  // Out of the current team and into the target at once, only while the target lets the player in and the record
  // still names the current team; a team that the player led goes to the next leader in the same change.
  ChangeTeam(MoveOf(*page.firebaseUser, target), [target](TeamChangeEnd end) {
    if (end != TeamChangeEnd::Made) return TellWhyNot(end, GameTextKey::Team_moveFailed);
    if (!TeamManager::Instance || !Page().firebaseUser) return;
    SetTeamFields(*Page().firebaseUser, target);
    Page().SetMyTeam(target);
    ChangeEnd();
  });
  ShopLoadingWindow::CloseAfterTimeOut();
}

void ChangeTeamWindow::ChangeEnd() {
  CloseBusyWindow();
  UIManager::CloseAllUI(/*isPlayAnim=*/false);
  if (MyTeamManager::Instance) MyTeamManager::Instance->InitMyTeam();
  TeamManager& page = Page();
  if (page.firebaseUser && page.firebaseTeam) page.OnSendJoinedMessage(page.firebaseTeam->teamId, *page.firebaseUser);
}

}  // namespace mirvo
