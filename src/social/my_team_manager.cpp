#include "social/my_team_manager.h"

#include "engine/scene/schema.h"

namespace mirvo {

MIRVO_COMPONENT(MyTeamManager);
MIRVO_COMPONENT(ChatView);
MIRVO_COMPONENT(RandomTeamView);
MIRVO_COMPONENT(SearchTeamView);
MIRVO_COMPONENT(MyTeamSearchTeamView);

void MyTeamManager::InitMyTeam() {}                                   // TODO: the panel, its chat and its listeners.
void MyTeamManager::OnClickMyTeamBtn() {}                             // TODO: the member tab.
void MyTeamManager::AddHelpCount() {}                                 // TODO: this month's counters.
void MyTeamManager::LeaderExitTeam(const std::string& /*teamID*/) {}  // TODO: the hand-over.
void MyTeamManager::ExitTeam() {}                                     // TODO: back to the no-team panel.
void MyTeamManager::DetachListeners() {}                              // TODO: drop the chat listeners.

void ChatView::InitChatView() {}                                       // TODO: the chat tab.
void ChatView::GetOnline() {}                                          // TODO: the online count.
void ChatView::UpdateOnline() {}                                       // TODO: the player's online mark.
void ChatView::RemoveMessageItem(const std::string& /*messageId*/) {}  // TODO: drop a help request's row.

void RandomTeamView::RandomTeamCallBack(std::vector<Team> /*randomTeamList*/) {}        // TODO: the rows.
void SearchTeamView::SearchTeamCallBack(std::vector<Team> /*randomTeamList*/) {}        // TODO: the rows.
void MyTeamSearchTeamView::SearchTeamCallBack(std::vector<Team> /*randomTeamList*/) {}  // TODO: the rows.

}  // namespace mirvo
