#include "social/create_team_manager.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(CreateTeamManager);
MIRVO_COMPONENT(TeamItem);
MIRVO_COMPONENT(CreateTeamView);

void CreateTeamManager::InitCreateTeam() {}                               // TODO: the no-team panel.
void CreateTeamManager::RemoveTransformObj(Ref<Object> /*container*/) {}  // TODO: destroy the children.

void TeamItem::InitTeam(Team /*team*/) {}  // TODO: the row.

void CreateTeamView::InitCreateTeam() {}                               // TODO: empty the form.
void CreateTeamView::UpBadgeIcon(const std::string& /*badgeName*/) {}  // TODO: the picker's choice.
void CreateTeamView::CreateTeamEnd(Team /*team*/) {}                   // TODO: pay, and open the panel.

}  // namespace mirvo
