// The requests of the team's chat.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/logger.h"
#include "framework/language/game_text.h"
#include "framework/records/count_down.h"
#include "framework/ui/game_top_tip.h"
#include "social/chat_view.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

using nlohmann::json;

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
  if (askUnderWay_) return;

  // A new help request takes the place of the player's older ones, in one change of the team's messages, so that the
  // wait starts only for a request that stands.
  const CloudRef at = messages.Push();
  const json request = json::parse(ToJson(Message{
      .messageid = at.Key(), .messageType = messageType, .text = text, .authorId = userId, .username = userName}));
  // The older requests that the new one replaced, as the change last found them.
  auto replaced = std::make_shared<std::vector<std::string>>();
  askUnderWay_ = true;
  // A toast that an earlier request did not go would stand beside the card of this one on its way.
  GameTopTip::Clear();
  dbRef.TransactionOver(
      {messages.Path()},
      [messages, at = at.Path(), request, userId, replaced](const CloudNodes& current) {
        const auto found = current.find(messages.Path());
        *replaced =
            OwnRequests(CloudDatabase::SnapshotOf("", found == current.end() ? std::nullopt : found->second), userId);
        CloudWrites writes;
        for (const std::string& id : *replaced) writes.emplace_back(messages.Child(id).Path(), nullptr);
        writes.emplace_back(at, request);
        return std::optional<CloudWrites>(std::move(writes));
      },
      _actionQueue.HandOver([this, at, replaced](CloudOutcome outcome, bool committed) {
        if (outcome == CloudOutcome::Completed && committed) return AskEnded(*replaced, /*stands=*/true);
        if (outcome != CloudOutcome::Faulted) return AskEnded(*replaced, /*stands=*/false);
        // A lost answer says nothing of whether the request stands: the request's own node says it. Until then it is
        // still on its way, and no other goes.
        at.Get(_actionQueue.HandOver([this, replaced](CloudOutcome read, const CloudSnapshot& request) {
          AskEnded(*replaced, read == CloudOutcome::Completed && request.Exists());
        }));
      }));
}

void DBManager::AskEnded(const std::vector<std::string>& replaced, bool stands) {
  askUnderWay_ = false;
  if (!stands) {
    // Nothing reached the team: the player may ask again at once.
    Logger::Info("Team: the request for lives did not go");
    return GameTopTip::Show(GameText(GameTextKey::Team_askFailed));
  }
  for (const std::string& id : replaced) {
    if (ChatView::Instance) ChatView::Instance->RemoveMessageItem(id);
  }
  CountDownTimerManager& countDowns = *CountDownTimerManager::Instance;
  if (countDowns.GetCountDownTimer(kAskCountDown)) {
    countDowns.ResetCountDownTimer(kAskCountDown, 0);
  } else {
    countDowns.AddCountDownTimer(kAskCountDown, kAskCountDownSeconds);
  }
}

}  // namespace mirvo
