#include "social/my_team_manager.h"

#include "engine/core/logger.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "social/db_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

CloudRef Root() { return DBManager::Instance ? DBManager::Instance->dbRef : CloudRef{}; }

/// One more in a monthly counter, in one step on the database, so that two helps at once both count.
void RaiseCounter(const CloudRef& counter) {
  counter.Transaction(RaiseHelpCount, [path = counter.Path()](CloudOutcome outcome, bool, CloudSnapshot) {
    if (outcome == CloudOutcome::Faulted) Logger::Info("Error writing Database : {}", path);
  });
}

/// The last of the members by level leads; a team without members goes.
void HandOverLeadership(const std::vector<User>& members, const std::string& teamID) {
  const CloudRef root = Root();
  if (!root || teamID.empty()) return;
  const CloudRef team = root.Child("Team").Child(teamID);
  if (members.empty()) return team.Remove();
  team.Child("createUserID").Set(members.back().uid);
  team.Child("createUserName").Set(members.back().name);
}

}  // namespace

MIRVO_COMPONENT(MyTeamManager);

void MyTeamManager::Describe(Schema& schema) {
  MIRVO_FIELDS(chatObj, myTeamObj, searchTeamObj, selectImage, chatInfo, chatView, myTeamInfo, myTeamView, searchInfo,
               searchTeamView, chatParent, myTeamParent, searchTeamParent);
  MIRVO_HANDLERS(OnClickChatBtn, OnClickMyTeamBtn, OnClickSearchTeamBtn);
}

void MyTeamManager::InitMyTeam() {
  DetachListeners();
  // What was still queued for the team shown before is dropped, before the new listeners can queue anything.
  _actionQueue.Clear();
  for (const Ref<Object>& rows : {chatParent, myTeamParent, searchTeamParent}) RemoveTransformObj(rows);
  myTeam = TeamManager::Instance && TeamManager::Instance->firebaseTeam ? *TeamManager::Instance->firebaseTeam : Team{};
  if (TeamManager::Instance) TeamManager::Instance->ShowMyTeam();
  OnClickChatBtn();
  if (ChatView::Instance) ChatView::Instance->InitChatView();
  LoadMessages();
}

void MyTeamManager::OnClickChatBtn() {
  RemoveTransformObj(searchTeamParent);
  SetView(true, false, false);
}

void MyTeamManager::OnClickMyTeamBtn() {
  RemoveTransformObj(searchTeamParent);
  RemoveTransformObj(myTeamParent);
  SetView(false, true, false);
  if (MyTeamView::Instance) MyTeamView::Instance->InitMyTeamView();
}

void MyTeamManager::OnClickSearchTeamBtn() {
  RemoveTransformObj(searchTeamParent);
  SetView(false, false, true);
}

void MyTeamManager::SetView(bool isChat, bool isMyTeam, bool isSearchTeam) {
  const std::pair<Ref<Object>, bool> parts[] = {{chatInfo, isChat},         {chatView, isChat},
                                                {myTeamInfo, isMyTeam},     {myTeamView, isMyTeam},
                                                {searchInfo, isSearchTeam}, {searchTeamView, isSearchTeam}};
  for (const auto& [part, shown] : parts) {
    if (part) part->SetActive(shown);
  }
  const std::pair<Ref<Image>, bool> tabs[] = {{chatObj, isChat}, {myTeamObj, isMyTeam}, {searchTeamObj, isSearchTeam}};
  for (const auto& [tab, chosen] : tabs) {
    if (tab && selectImage.size() == 2) tab->sprite = selectImage[chosen ? 0 : 1];
  }
}

void MyTeamManager::LoadMessages() {
  const CloudRef root = Root();
  if (!root || myTeam.teamId.empty()) return;
  messageQuery = root.Child("Messages")
                     .Child(myTeam.teamId)
                     .ListenToChildren({.limitToLast = 30},
                                       [handle = _actionQueue.GetHandle()](CloudChildEvent event, CloudSnapshot child) {
                                         if (event == CloudChildEvent::Removed) return;
                                         std::optional<Message> message = ReadRecord<Message>(child);
                                         if (!message) return;
                                         message->messageid = child.key;
                                         handle.Post([event, message = std::move(*message)]() mutable {
                                           if (!ChatView::Instance) return;
                                           if (event == CloudChildEvent::Added) {
                                             ChatView::Instance->AddMessage(std::move(message));
                                           } else {
                                             ChatView::Instance->ChangeMessage(std::move(message));
                                           }
                                         });
                                       });
}

void MyTeamManager::DetachListeners() {
  if (!messageQuery) return;
  if (DBManager::Instance && DBManager::Instance->app) DBManager::Instance->app->StopListening(*messageQuery);
  messageQuery.reset();
}

void MyTeamManager::RemoveTransformObj(Ref<Object> trs) {
  if (!trs) return;
  for (const Ref<Object>& child : trs->Children()) child->Destroy();
}

void MyTeamManager::AddHelpCount() {
  const CloudRef root = Root();
  if (!root || !TeamManager::Instance || !TeamManager::Instance->firebaseUser) return;
  const User& player = *TeamManager::Instance->firebaseUser;
  const std::string month = MonthKey();
  if (!player.teamID.empty()) RaiseCounter(root.Child("TeamHelpCount").Child(month).Child(player.teamID));
  if (!player.uid.empty()) RaiseCounter(root.Child("UserHelpCount").Child(month).Child(player.uid));
}

void MyTeamManager::LeaderExitTeam(const std::string& teamID) {
  const CloudRef root = Root();
  if (!root || teamID.empty()) return;
  // On the database client's own queue: the panel may be hidden or opened for another team before the answer comes.
  root.Child("TeamUsers")
      .Child(teamID)
      .Query({.orderByChild = "level"}, [handle = DBManager::Instance->ActionQueueOf().GetHandle(), teamID](
                                            CloudOutcome outcome, CloudSnapshot list) {
        if (outcome != CloudOutcome::Completed) return;
        handle.Post([teamID, members = ReadRecords<User>(list)] { HandOverLeadership(members, teamID); });
      });
}

void MyTeamManager::ChangeTeamLeader(const std::vector<User>& teamLeaderUserList, const std::string& teamID) {
  HandOverLeadership(teamLeaderUserList, teamID);
}

void MyTeamManager::ExitTeam() {
  DetachListeners();
  if (TeamManager::Instance) TeamManager::Instance->InitUserEnd(TeamManager::Instance->firebaseUser);
}

}  // namespace mirvo
