/*
 * Runs a team's chat tab, where the team's messages become rows and helps on the player's own
 * requests become lives. Messages enter through AddMessage and ChangeMessage, and each help
 * request's row is kept by message id so that later changes reach it. Setting up a row also
 * settles it: on the author's device new helps are paid out, and a full request is taken away. Two
 * routines, begun by InitChatView, renew the player's mark of being there and count the marks of
 * others. Cloud answers to that count pass through the action queue, which Update drains before it
 * decides what the ask area shows.
 */
#include "social/chat_view.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/core/logger.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/markup.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "framework/language/game_text.h"
#include "framework/records/count_down.h"
#include "framework/records/record_manager.h"
#include "platform/aliyun_log.h"
#include "profile/user_data.h"
#include "social/create_team_manager.h"
#include "social/db_manager.h"
#include "social/my_team_manager.h"
#include "social/network_probe.h"
#include "social/team_helps.h"
#include "social/team_manager.h"

namespace mirvo {
namespace {

/// How long a mark of being there counts.
constexpr std::int64_t kOnlineMilliseconds = std::int64_t{5} * 60 * 1000;
// Shorter than the five minutes that a mark counts, so a player who stays in the chat is marked
// again, after three minutes, before the old mark runs out.
constexpr float kRefreshSeconds = 180;
/// Per help request of the player, how many of its helps this device has turned into lives.
constexpr std::string_view kPaidTable = "TeamHelpsPaid";
constexpr std::string_view kLifeSource = "Team Life";
/// The width of the helps bar on the player's own request, which has no help button.
constexpr float kOwnBarWidth = 400;

// The ids are views into `helpUser`, which must outlive them and stay unchanged while they are in
// use. Empty text means no helpers, so it is answered before the split and cannot count as one
// helper with an empty id.
std::vector<std::string_view> HelperIds(const std::string& helpUser) {
  if (helpUser.empty()) return {};
  return Split(helpUser, '#');
}

// Null while there is no team manager or no signed-in user. The pointer leads into the manager's
// own data, so code that runs later must copy what it needs instead of keeping it.
const User* Player() {
  const Ref<TeamManager>& team = TeamManager::Instance;
  return team && team->firebaseUser ? &*team->firebaseUser : nullptr;
}

// Empty without a DBManager. A caller that has found this reference valid may therefore use
// DBManager::Instance directly.
CloudRef Root() { return DBManager::Instance ? DBManager::Instance->dbRef : CloudRef{}; }

/// The player's own request on the player's team.
CloudRef OwnMessage(const Message& message) {
  const User* player = Player();
  const CloudRef root = Root();
  // Every part of the path must be known, because SetUp also removes the node that this leads to.
  if (!player || !root || player->teamID.empty() || message.messageid.empty()) return {};
  return root.Child("Messages").Child(player->teamID).Child(message.messageid);
}

/// Raises the request's "receiveCount" to `helps`, never lowering it, and never bringing back a removed request.
void RaiseReceiveCount(const CloudRef& node, int helps) {
  node.Transaction(
      [helps](const std::optional<nlohmann::json>& current) -> std::optional<nlohmann::json> {
        if (!current || !current->is_object()) return std::nullopt;
        const auto count = current->find("receiveCount");
        // With 3 stored, a call with 2 or 3 changes nothing, while 4 is written. A count that is
        // missing or no integer is replaced.
        if (count != current->end() && count->is_number_integer() && count->get<std::int64_t>() >= helps) {
          return std::nullopt;
        }
        // Starts from the node's current content, so that the other fields, such as a "helpUser"
        // that has grown meanwhile, are written back unchanged.
        nlohmann::json raised = *current;
        raised["receiveCount"] = helps;
        return raised;
      },
      [](CloudOutcome outcome, bool, const CloudSnapshot&) {
        if (outcome == CloudOutcome::Faulted) Logger::Info("Error writing Database : receiveCount");
      });
}

}  // namespace

// SetUp tests for a full request with equality, so the cap matters: six listed ids must still give
// 5.
int HelpCount(const std::string& helpUser) { return std::min(static_cast<int>(HelperIds(helpUser).size()), kMaxHelps); }

std::optional<nlohmann::json> AddHelper(const std::optional<nlohmann::json>& message, const std::string& uid) {
  if (uid.empty() || !message || !message->is_object()) return std::nullopt;
  const auto helpUser = message->find("helpUser");
  if (helpUser == message->end() || !helpUser->is_string()) return std::nullopt;
  // A named copy, since the views in `ids` point into it.
  const std::string helpers = helpUser->get<std::string>();
  const std::vector<std::string_view> ids = HelperIds(helpers);
  if (ids.size() >= kMaxHelps || std::ranges::find(ids, uid) != ids.end()) return std::nullopt;
  nlohmann::json helped = *message;
  // "a#b" and the id "c" give "a#b#c"; empty text gives just "c", without a leading separator that
  // would add an empty id.
  helped["helpUser"] = helpers.empty() ? uid : helpers + "#" + uid;
  return helped;
}

int CountOnline(const std::vector<UserOnline>& markers, const std::string& ownId, int userNum) {
  std::int64_t own = 0;
  for (const UserOnline& marker : markers) {
    // Without a readable own mark this stays 0, which puts the limit below zero, so that every
    // mark with a time from 0 upward counts.
    if (marker.userId == ownId) own = ParseNumber<std::int64_t>(marker.timestamp).value_or(0);
  }
  const auto count = std::ranges::count_if(markers, [own](const UserOnline& marker) {
    const std::optional<std::int64_t> time = ParseNumber<std::int64_t>(marker.timestamp);
    // The limit itself is excluded: with an own time of 1000000, a mark of 700000 is too old and
    // one of 700001 counts. The player's own mark is among those counted.
    return time && *time > own - kOnlineMilliseconds;
  });
  return std::clamp(static_cast<int>(count), 0, std::max(userNum, 0));
}

int TurnHelpsIntoLives(const Message& message, int helps) {
  // The larger count wins, because either may lag: the request's count is raised by a transaction
  // that may not have gone through, and this device's record knows only what was paid here. With 1
  // on the request, 2 in the record and 4 helps, 2 lives are given and 4 is recorded; the same
  // call again gives none.
  const int paid = std::max(message.receiveCount, RecordManager::GetIntRecord(kPaidTable, message.messageid, 0));
  if (helps <= paid) return 0;
  RecordManager::Atomically([&] {
    UserData::Instance->AddUserLife(helps - paid, kLifeSource);
    RecordManager::SaveRecord(kPaidTable, message.messageid, helps);
  });
  return helps - paid;
}

MIRVO_COMPONENT(ChatView);
MIRVO_COMPONENT(MessageItem);
MIRVO_COMPONENT(MessageItem2);
MIRVO_COMPONENT(MessageItem3);

void ChatView::Describe(Schema& schema) {
  MIRVO_FIELDS(messageObj, messageObj2, messageObj3, scrollbar, teamIcon, teamNameText, teamOnlineText, askCountDownObj,
               askCountDownText, askButtonObj, askingObj, emptyNote);
  MIRVO_HANDLERS(OnSendHelpMessage);
}

void ChatView::InitChatView() {
  dicMessageItem.clear();
  if (TeamManager::Instance && TeamManager::Instance->firebaseTeam) {
    const Team& team = *TeamManager::Instance->firebaseTeam;
    teamNameText->SetWrittenText(team.name);
    ShowBadge(*teamIcon, team.badge);
  }
  // The panel may be set up more than once, and without this each time would add another pair of
  // loops.
  StopAllRoutines();
  StartRoutine(KeepOnline());
  StartRoutine(KeepCounting());
}

// Marks first and waits afterwards, so a newly opened chat does not go three minutes without a
// mark. OnDisable ends the loop.
Routine ChatView::KeepOnline() {
  for (;;) {
    UpdateOnline();
    co_await Seconds(kRefreshSeconds);
  }
}

Routine ChatView::KeepCounting() {
  for (;;) {
    GetOnline();
    co_await Seconds(kRefreshSeconds);
  }
}

void ChatView::UpdateOnline() {
  const User* player = Player();
  const CloudRef root = Root();
  if (!player || player->teamID.empty() || !root) return;
  DBManager::Instance->UpMyTeam();
  root.Child("TeamOnlineUsers").Child(player->teamID).Child(player->uid).SetJson(ToJson(UserOnline{player->uid, ""}));
}

// Asks for the sixty marks with the highest timestamps, so a larger team is counted from those
// alone.
void ChatView::GetOnline() {
  const User* player = Player();
  const CloudRef root = Root();
  if (!player || player->teamID.empty() || !root) return;
  root.Child("TeamOnlineUsers")
      .Child(player->teamID)
      .Query({.orderByChild = "timestamp", .limitToLast = 60},
             [handle = _actionQueue.GetHandle(), this](CloudOutcome outcome, const CloudSnapshot& list) {
               if (outcome != CloudOutcome::Completed) return;
               // The records are read out while the snapshot is at hand, and only they travel on.
               // ShowOnline then runs from Update, when the queue is drained.
               handle.Post([this, markers = ReadRecords<UserOnline>(list)] { ShowOnline(markers); });
             });
}

void ChatView::ShowOnline(const std::vector<UserOnline>& markers) {
  const User* player = Player();
  // A player was found, so TeamManager::Instance is there. With no marks the earlier text stays.
  if (markers.empty() || !player || !TeamManager::Instance->firebaseTeam) return;
  const int userNum = TeamManager::Instance->firebaseTeam->userNum;
  teamOnlineText->SetText(GameText(
      GameTextKey::Team_online, {std::to_string(CountOnline(markers, player->uid, userNum)), std::to_string(userNum)}));
}

void ChatView::AddMessage(Message message) {
  if (!MyTeamManager::Instance) return;
  const Ref<Object> parent = MyTeamManager::Instance->chatParent;
  switch (message.messageType) {
    case kLeft:
    case kKicked: messageObj3.Instantiate(parent)->Get<MessageItem3>()->InitMessage(message); break;
    case kJoined: messageObj2.Instantiate(parent)->Get<MessageItem2>()->InitMessage(message); break;
    case kHelpRequest: {
      // A request that left the newest ones and came back is shown once.
      RemoveMessageItem(message.messageid);
      const Ref<MessageItem> item = messageObj.Instantiate(parent)->Get<MessageItem>();
      // The row must be listed before it is set up: InitMessage may find the request already full
      // and call RemoveMessageItem, which can only take away a listed row. The id is also read
      // here before the message is moved from.
      dicMessageItem[message.messageid] = item;
      item->InitMessage(std::move(message));
      break;
    }
    default: return;
  }
  ScrollToNewest();
}

void ChatView::ScrollToNewest() {
  const Ref<ScrollView> scroll = scrollbar;
  Tween::Value(this, scroll->NormalizedPosition(), 0, 0.2f, [scroll](float value) {
    if (scroll) scroll->SetNormalizedPosition(value);
  });
}

// Only help requests are listed, so a change to a notice or to an unknown id does nothing.
void ChatView::ChangeMessage(Message message) {
  const auto row = dicMessageItem.find(message.messageid);
  if (row != dicMessageItem.end() && row->second) row->second->UpMessage(std::move(message));
}

void ChatView::ShowAgain(const std::string& messageId) {
  const auto row = dicMessageItem.find(messageId);
  // UpMessage takes its message by value, so the row gets a copy and does not move its own message
  // into itself.
  if (row != dicMessageItem.end() && row->second) row->second->UpMessage(row->second->GetMessage());
}

// A row may call this from its own SetUp, and its object is then being destroyed, so that code
// must return straight afterwards.
void ChatView::RemoveMessageItem(const std::string& messageId) {
  const auto row = dicMessageItem.find(messageId);
  if (row == dicMessageItem.end()) return;
  if (row->second) row->second->object->Destroy();
  dicMessageItem.erase(row);
}

bool ChatView::IsAskWaiting() {
  if (!CountDownTimerManager::Instance) return false;
  const std::shared_ptr<CountDown> wait = CountDownTimerManager::Instance->GetCountDownTimer(kAskCountDown);
  // The wait ends exactly when the cooldown is over: with a start of 1000 and a cooldown of 14400
  // it still runs at 15399 and is over at 15400.
  return wait && wait->StartTime + wait->CoolDownTime - 1 >= CountDown::GetTimeStamp();
}

bool ChatView::IsAskUnderWay() { return DBManager::Instance && DBManager::Instance->IsAskUnderWay(); }

void ChatView::OnSendHelpMessage() {
  // One request every four hours, and one at a time: the button stands under the countdown, and under the card of a
  // request on its way, and a late tap is refused here too.
  const User* player = Player();
  if (IsAskWaiting() || IsAskUnderWay() || !player || !MyTeamManager::Instance ||
      MyTeamManager::Instance->myTeam.teamId.empty()) {
    return;
  }
  // The callback may run after this method has returned, so it holds copies of the team id, the
  // user id and the name, and looks for the DBManager anew.
  StartOnHub(TeamManager::CheckNetwrok(
      [teamId = MyTeamManager::Instance->myTeam.teamId, uid = player->uid, name = player->name] {
        AliyunLog::Instance->TeamLog(EMTeamType::asklife);
        if (DBManager::Instance) DBManager::Instance->OnSendMessage(kHelpRequest, teamId, uid, name, "");
      }));
}

void ChatView::Update() {
  _actionQueue.Drain();
  // At most one of the three states holds: a request on its way comes before the countdown, and
  // the button shows only when neither applies.
  const bool asking = IsAskUnderWay();
  const bool waiting = !asking && IsAskWaiting();
  if (askCountDownObj->IsActive() != waiting) askCountDownObj->SetActive(waiting);
  if (askingObj && askingObj->IsActive() != asking) askingObj->SetActive(asking);
  const bool mayAsk = !asking && !waiting;
  if (askButtonObj && askButtonObj->IsActive() != mayAsk) askButtonObj->SetActive(mayAsk);
  // Notices of members who came or went are rows as much as requests are.
  const bool empty = MyTeamManager::Instance && MyTeamManager::Instance->chatParent->ChildCount() == 0;
  if (emptyNote && emptyNote->IsActive() != empty) emptyNote->SetActive(empty);
  if (waiting) {
    // `waiting` is true only when the manager and its timer were both found, so neither is tested
    // again.
    askCountDownText->SetText(CountDownTimerManager::Instance->GetCountDownTimer(kAskCountDown)->GetCurrentTimeHMS());
  }
}

void MessageItem::Describe(Schema& schema) {
  MIRVO_FIELDS(helpMessageObj, helpMessageNameText, helpAmount, helpNumText, helpNumObj, helpButtonObj, helpButton1,
               helpButton2);
  MIRVO_HANDLERS(OnClickHelp);
}

void MessageItem::InitMessage(Message newMessage) {
  message = std::move(newMessage);
  isHelpEnd = false;
  // Hidden until SetUp shows it, so a request that turns out to be full is removed without
  // appearing.
  helpMessageObj->SetActive(false);
  if (message.messageType == kHelpRequest) SetUp(/*display=*/true);
}

void MessageItem::UpMessage(Message newMessage) {
  message = std::move(newMessage);
  if (message.messageType == kHelpRequest) SetUp(/*display=*/false);
}

// Settles the request first and draws the buttons only if the row stays. `display` plays the
// entrance, which an update of a visible row must not repeat.
void MessageItem::SetUp(bool display) {
  helpMessageNameText->SetWrittenText(message.username);
  const int helps = HelpCount(message.helpUser);
  // Three helps fill 0.6 of the bar; without the cast, the whole-number division would give 0
  // until the fifth help.
  helpAmount->fillAmount = static_cast<float>(helps) / kMaxHelps;
  helpNumText->SetText(fmt::format("{}/{}", helps, kMaxHelps));

  const User* player = Player();
  const std::string uid = player ? player->uid : "";
  // The empty id is ruled out first, or a message without an author would pass for the player's
  // own when nobody is signed in.
  if (!uid.empty() && message.authorId == uid) {
    const CloudRef node = OwnMessage(message);
    if (helps == kMaxHelps) {
      // Paid and recorded on the device before the node goes, because the list of helpers
      // disappears with it.
      TurnHelpsIntoLives(message, helps);
      if (node) node.Remove();
      if (ChatView::Instance) ChatView::Instance->RemoveMessageItem(message.messageid);
      return;
    }
    if (message.receiveCount < helps) {
      if (TurnHelpsIntoLives(message, helps) > 0) Logger::Info("Team help: {} of {}", helps, message.messageid);
      // Also done when no lives were given: if this device has recorded 3 but the request still
      // says 2, the earlier raise did not arrive and is sent again.
      if (node) RaiseReceiveCount(node, helps);
    }
    // No help button on the player's own request: the bar runs on into its place, still starting under the name.
    helpButtonObj->SetActive(false);
    helpNumObj->SetSize({kOwnBarWidth, helpNumObj->Size().y});
    helpNumObj->SetLocalPosition({20, helpNumObj->LocalPosition().y});
  } else {
    if (helps == kMaxHelps) {
      // Only the row goes here. The node is left to the author's device, which still has to turn
      // its helps into lives.
      if (ChatView::Instance) ChatView::Instance->RemoveMessageItem(message.messageid);
      return;
    }
    const std::vector<std::string_view> ids = HelperIds(message.helpUser);
    // A help of this device that is on its way is given: the button waits for no second one. One whose answer was
    // lost may go again.
    const bool canHelp = std::ranges::find(ids, uid) == ids.end() && !IsHelpAwaitingAnswer(message.messageid);
    helpButton1->SetActive(canHelp);
    helpButton2->SetActive(!canHelp);
  }
  if (display) {
    helpMessageObj->SetActive(true);
    helpMessageObj->SetScale(0);
    Tween::Scale(helpMessageObj, 1, 0.25f).Ease(Ease::InQuart);
  }
}

void MessageItem::OnClickHelp() {
  const User* player = Player();
  // Nothing for a request that already lists the player: a help under way is settled by whether its request lists the
  // player, which must then say that this help stood.
  const std::vector<std::string_view> ids = HelperIds(message.helpUser);
  // The buttons were set at the last SetUp, so the same conditions are tested again at the moment
  // of the tap.
  if (!player || player->teamID.empty() || std::ranges::find(ids, player->uid) != ids.end() ||
      IsHelpAwaitingAnswer(message.messageid)) {
    return;
  }
  GiveHelp(player->teamID, message.messageid, player->uid);
}

void MessageItem2::Describe(Schema& schema) { MIRVO_FIELDS(messageText); }

// The name is the player's own writing, and is shown as it stands inside the table's sentence.
void MessageItem2::InitMessage(const Message& message) {
  messageText->SetText(GameText(GameTextKey::Team_joined, {EscapeMarkup(message.username)}));
}

void MessageItem3::Describe(Schema& schema) { MIRVO_FIELDS(messageText); }

void MessageItem3::InitMessage(const Message& message) {
  messageText->SetText(GameText(GameTextKey::Team_left, {EscapeMarkup(message.username)}));
  const Ref<TeamManager>& team = TeamManager::Instance;
  // The player was removed from the team.
  if (message.messageType == kKicked && team && team->firebaseUser && message.authorId == team->firebaseUser->uid) {
    LoseOwnTeam();
  }
}

}  // namespace mirvo
