/*
 * Opens the own-team panel for the player's current team, switches its three tabs and feeds the
 * chat from the database. InitMyTeam puts the state in order: it stops the old listener, empties
 * the queue and the rows, copies the team, and then listens anew. A message travels from the
 * listener through the action queue to ChatView, so the listener itself never touches a view. The
 * help counters and the hand-over of leadership write to the database and don't depend on the tab
 * that is shown.
 */
#include "social/my_team_manager.h"

#include "engine/core/logger.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "social/db_manager.h"
#include "social/team_change.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

CloudRef Root() { return DBManager::Instance ? DBManager::Instance->dbRef : CloudRef{}; }

/// One more in a monthly counter, in one step on the database.
void RaiseCounter(const CloudRef& counter) {
  // The path is copied into the callback, which may run after `counter` is gone.
  counter.Transaction(RaiseHelpCount, [path = counter.Path()](CloudOutcome outcome, bool, const CloudSnapshot&) {
    if (outcome == CloudOutcome::Faulted) Logger::Info("Error writing Database : {}", path);
  });
}

/// The last of the members by level leads; a team without members goes.
void HandOverLeadership(const std::vector<User>& members, const std::string& teamID) {
  const CloudRef root = Root();
  if (!root || teamID.empty()) return;
  const CloudRef team = root.Child("Team").Child(teamID);
  // An empty list deletes the team, so a caller must pass only a list that was really read. With
  // levels 3, 7 and 12 in rising order, back() is the member of level 12.
  if (members.empty()) return team.Remove();
  team.UpdateWhileThere({{"createUserID", members.back().uid}, {"createUserName", members.back().name}});
}

}  // namespace

void LoseOwnTeam() {
  const Ref<TeamManager>& teams = TeamManager::Instance;
  if (!teams || !teams->firebaseUser) return;
  // The local team is forgotten before ExitTeam, which passes this same firebaseUser on to
  // InitUserEnd; in the other order the page would be rebuilt from a user who still names the
  // team.
  teams->SetMyTeam(std::nullopt);
  ClearTeamFields(*teams->firebaseUser);
  if (MyTeamManager::Instance) MyTeamManager::Instance->ExitTeam();
}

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
  // Without a team the panel holds a default Team, whose empty id makes LoadMessages return
  // without listening.
  myTeam = TeamManager::Instance && TeamManager::Instance->firebaseTeam ? *TeamManager::Instance->firebaseTeam : Team{};
  if (TeamManager::Instance) TeamManager::Instance->ShowMyTeam();
  OnClickChatBtn();
  if (ChatView::Instance) ChatView::Instance->InitChatView();
  LoadMessages();
}

// The chat rows stay when the tab changes, as the listener goes on adding to them while another
// tab is shown.
void MyTeamManager::OnClickChatBtn() {
  RemoveTransformObj(searchTeamParent);
  SetView(true, false, false);
}

void MyTeamManager::OnClickMyTeamBtn() {
  RemoveTransformObj(searchTeamParent);
  // InitMyTeamView reads the members anew, so the old rows go now rather than stand until the
  // answer comes.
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
    // With any other number of sprites the buttons keep their look. SetView(false, true, false)
    // gives myTeamObj selectImage[0] and the other two selectImage[1].
    if (tab && selectImage.size() == 2) tab->sprite = selectImage[chosen ? 0 : 1];
  }
}

namespace {

/// The message that a listener heard of, or nothing for a record that is no message (which is logged).
std::optional<Message> HeardMessage(const CloudSnapshot& child) {
  std::optional<Message> message = ReadRecord<Message>(child);
  // The node's key becomes the id, over whatever the record itself holds.
  if (message) message->messageid = child.key;
  return message;
}

}  // namespace

void MyTeamManager::LoadMessages() {
  const CloudRef root = Root();
  if (!root || myTeam.teamId.empty()) return;
  // The earlier listener must be detached by now: storing a new id over a held one would leave
  // nothing to stop the old listener by. The callback captures a queue handle and not the panel.
  messageQuery = root.Child("Messages")
                     .Child(myTeam.teamId)
                     .ListenToChildren({.limitToLast = 30}, [queue = _actionQueue.GetHandle()](
                                                                CloudChildEvent event, const CloudSnapshot& child) {
                       // Removals are not listened to: a row goes when its request ends or is
                       // replaced.
                       if (event == CloudChildEvent::Added) HandleChatMessageAdded(queue, child);
                       if (event == CloudChildEvent::Changed) HandleChatMessageChanged(queue, child);
                     });
}

void MyTeamManager::HandleChatMessageAdded(const ActionQueue::Handle& queue, const CloudSnapshot& child) {
  std::optional<Message> message = HeardMessage(child);
  if (!message) return;
  // ChatView is looked up when the action runs, not when the message arrives, since the view may
  // have come or gone in between. `mutable` lets the message be moved out of the capture.
  queue.Post([message = std::move(*message)]() mutable {
    if (ChatView::Instance) ChatView::Instance->AddMessage(std::move(message));
  });
}

void MyTeamManager::HandleChatMessageChanged(const ActionQueue::Handle& queue, const CloudSnapshot& child) {
  std::optional<Message> message = HeardMessage(child);
  if (!message) return;
  queue.Post([message = std::move(*message)]() mutable {
    if (ChatView::Instance) ChatView::Instance->ChangeMessage(std::move(message));
  });
}

// Calling this twice is harmless, as the id is dropped after the first call. It is dropped even
// when the database client is already gone.
void MyTeamManager::DetachListeners() {
  if (!messageQuery) return;
  if (DBManager::Instance && DBManager::Instance->app) DBManager::Instance->app->StopListening(*messageQuery);
  messageQuery.reset();
}

void MyTeamManager::RemoveTransformObj(Ref<Object> trs) {
  if (trs) trs->DestroyChildren();
}

// These are two separate transactions, so one count can rise while the other faults.
void MyTeamManager::AddHelpCount() {
  AddTeamCount();
  AddUserCount();
}

void MyTeamManager::AddTeamCount() {
  const CloudRef root = Root();
  if (!root || !TeamManager::Instance || !TeamManager::Instance->firebaseUser) return;
  const std::string& teamID = TeamManager::Instance->firebaseUser->teamID;
  // The month is part of the path, so a new month begins at a missing node, which RaiseHelpCount
  // turns into 1, and no reset is needed.
  if (!teamID.empty()) RaiseCounter(root.Child("TeamHelpCount").Child(MonthKey()).Child(teamID));
}

void MyTeamManager::AddUserCount() {
  const CloudRef root = Root();
  if (!root || !TeamManager::Instance || !TeamManager::Instance->firebaseUser) return;
  const std::string& uid = TeamManager::Instance->firebaseUser->uid;
  if (!uid.empty()) RaiseCounter(root.Child("UserHelpCount").Child(MonthKey()).Child(uid));
}

void MyTeamManager::LeaderExitTeam(const std::string& teamID) {
  // Judged on the team and its members as the database holds them when it writes: the panel may be hidden or opened
  // for another team before the answer comes, and a member may have joined meanwhile.
  HandOverTeam(teamID);
}

// Unlike LeaderExitTeam, this trusts the caller's list and reads nothing again, so the list must
// be current and in rising order of level.
void MyTeamManager::ChangeTeamLeader(const std::vector<User>& teamLeaderUserList, const std::string& teamID) {
  HandOverLeadership(teamLeaderUserList, teamID);
}

void MyTeamManager::ExitTeam() {
  DetachListeners();
  if (TeamManager::Instance) TeamManager::Instance->InitUserEnd(TeamManager::Instance->firebaseUser);
}

}  // namespace mirvo
