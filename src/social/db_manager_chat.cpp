// The requests of the team's chat.
#include <memory>

#include "framework/records/count_down.h"
#include "social/chat_view.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

void Post(const CloudRef& messages, int messageType, const std::string& userId, const std::string& userName,
          const std::string& text) {
  const CloudRef at = messages.Push();
  at.SetJson(ToJson(Message{
      .messageid = at.Key(), .messageType = messageType, .text = text, .authorId = userId, .username = userName}));
}

/// The player's older help requests on the team, by the id of their author.
std::vector<std::string> OwnRequests(const CloudSnapshot& messages, const std::string& userId) {
  std::vector<std::string> own;
  for (const CloudSnapshot& child : messages.children) {
    const std::optional<Message> message = ReadRecord<Message>(child);
    if (message && message->messageType == kHelpRequest && message->authorId == userId) own.push_back(child.key);
  }
  return own;
}

}  // namespace

void DBManager::UpMyTeam() {
  const Ref<TeamManager>& teams = TeamManager::Instance;
  if (!dbRef || !teams || !teams->firebaseUser || teams->firebaseUser->teamID.empty()) return;
  const std::string teamId = teams->firebaseUser->teamID;
  dbRef.Child("Team").Child(teamId).Get(
      [handle = _actionQueue.GetHandle(), teamId](CloudOutcome outcome, CloudSnapshot node) {
        if (outcome != CloudOutcome::Completed) return;
        const bool gone = !node.Exists() || node.value->is_null();
        std::optional<Team> team = ReadRecord<Team>(node);
        if (!team && !gone) return;  // A malformed record was logged; the panel keeps the team it knows.
        handle.Post([team = std::move(team), teamId] {
          const Ref<TeamManager>& teams = TeamManager::Instance;
          if (!teams || !teams->firebaseUser || teams->firebaseUser->teamID != teamId) return;
          if (team) return teams->SetMyTeam(*team);
          // Removed while the player was in it, when its last other member left.
          LoseOwnTeam();
        });
      });
}

void DBManager::OnSendMessage(int messageType, const std::string& teamId, const std::string& userId,
                              const std::string& userName, const std::string& text) {
  if (!dbRef || teamId.empty()) return;
  const CloudRef messages = dbRef.Child("Messages").Child(teamId);
  if (messageType != kHelpRequest) return Post(messages, messageType, userId, userName, text);

  // A new help request replaces the player's older ones.
  messages.Get([handle = _actionQueue.GetHandle(), messages, messageType, userId, userName, text](
                   CloudOutcome outcome, const CloudSnapshot& all) {
    std::vector<std::string> older;
    if (outcome == CloudOutcome::Completed) older = OwnRequests(all, userId);
    handle.Post([=] {
      for (const std::string& id : older) {
        messages.Child(id).Remove();
        if (ChatView::Instance) ChatView::Instance->RemoveMessageItem(id);
      }
      Post(messages, messageType, userId, userName, text);
      CountDownTimerManager& countDowns = *CountDownTimerManager::Instance;
      if (countDowns.GetCountDownTimer(kAskCountDown)) {
        countDowns.ResetCountDownTimer(kAskCountDown, 0);
      } else {
        countDowns.AddCountDownTimer(kAskCountDown, kAskCountDownSeconds);
      }
    });
  });
}

}  // namespace mirvo
