/*
 * Fills the team lists of both panels and runs the badge picker. A search click trims the name,
 * goes through the network probe and then calls the subclass's Search, which asks the database.
 * SearchTeamCallBack takes the teams found and builds their rows in the Container that the
 * subclass names. Both list views share FillTeams, and reach their panels through Instance
 * pointers that may be null.
 */
#include "social/team_search_views.h"

#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/ui/input_field.h"
#include "framework/ui/ui_manager.h"
#include "hub/windows/shop_loading_window.h"
#include "platform/aliyun_log.h"
#include "social/create_team_manager.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

/// `emptyNote`, if the template has one, says so where there is no team to show.
void FillTeams(const Template& row, Ref<Object> container, const std::vector<Team>& teams, Ref<Object> emptyNote) {
  // Set before the container is checked, so the note is right even when the panel is gone.
  if (emptyNote) emptyNote->SetActive(teams.empty());
  if (!container) return;
  // The old rows go first, so a second answer replaces the list instead of adding to it.
  MyTeamManager::RemoveTransformObj(container);
  for (const Team& team : teams) row.Instantiate(container)->Get<TeamItem>()->InitTeam(team);
}

}  // namespace

// TeamSearch has no entry because its pure virtual methods keep it from being created by itself.
MIRVO_COMPONENT(RandomTeamView);
MIRVO_COMPONENT(SearchTeamView);
MIRVO_COMPONENT(MyTeamSearchTeamView);
MIRVO_COMPONENT(SelectBadgeWindow);
MIRVO_COMPONENT(BadgeItem);

void RandomTeamView::Describe(Schema& schema) { MIRVO_FIELDS(randomTeamItem, emptyNote); }

void RandomTeamView::RandomTeamCallBack(const std::vector<Team>& randomTeamList) {
  if (CreateTeamManager::Instance)
    FillTeams(randomTeamItem, CreateTeamManager::Instance->randomTeamParent, randomTeamList, emptyNote);
}

void TeamSearch::Describe(Schema& schema) {
  MIRVO_FIELDS(searchTeamItem, searchTeamNameInputField, emptyNote);
  MIRVO_HANDLERS(OnClickSearch);
}

void TeamSearch::OnClickSearch() {
  // Spaces alone count as no name: the click then starts no probe and no query.
  const std::string name(Trim(searchTeamNameInputField->GetText()));
  if (name.empty()) return;
  // The name is captured by value, since the local one ends with this method.
  StartRoutine(TeamManager::CheckNetwrok([this, name] {
    AliyunLog::Instance->TeamLog(EMTeamType::search);
    Search(name);
  }));
}

void TeamSearch::SearchTeamCallBack(const std::vector<Team>& randomTeamList) {
  UIManager::CloseIfOnTop<ShopLoadingWindow>(UIType::TopBar);
  FillTeams(searchTeamItem, Container(), randomTeamList, emptyNote);
}

void SearchTeamView::Search(const std::string& name) {
  if (DBManager::Instance) DBManager::Instance->SearchTeam(name);
}

Ref<Object> SearchTeamView::Container() const {
  return CreateTeamManager::Instance ? CreateTeamManager::Instance->searchTeamParent : Ref<Object>{};
}

void MyTeamSearchTeamView::Search(const std::string& name) {
  if (DBManager::Instance) DBManager::Instance->MyTeamSearchTeam(name);
}

Ref<Object> MyTeamSearchTeamView::Container() const {
  return MyTeamManager::Instance ? MyTeamManager::Instance->searchTeamParent : Ref<Object>{};
}

void SelectBadgeWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(badgeObj, badgeParent);
}

void SelectBadgeWindow::OnOpen() {
  MyTeamManager::RemoveTransformObj(badgeParent);
  // Counts from 1, so the names run from "badge_1" to "badge_8".
  for (int index = 1; index <= kBadgeCount; ++index)
    badgeObj.Instantiate(badgeParent)->Get<BadgeItem>()->InitBadge(index);
}

void BadgeItem::Describe(Schema& schema) {
  MIRVO_FIELDS(badgeIcon);
  MIRVO_HANDLERS(OnClickSelectBadge);
}

void BadgeItem::InitBadge(int index) {
  // Kept because the click hands this same name to the create-team form.
  badgename = "badge_" + std::to_string(index);
  ShowBadge(*badgeIcon, badgename);
}

void BadgeItem::OnClickSelectBadge() {
  if (UIManager::IsOnTop<SelectBadgeWindow>()) UIManager::CloseUIWindow<SelectBadgeWindow>();
  if (CreateTeamView::Instance) CreateTeamView::Instance->UpBadgeIcon(badgename);
}

}  // namespace mirvo
