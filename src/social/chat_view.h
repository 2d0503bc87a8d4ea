// The chat tab of the own-team panel: the team's newest messages, help requests that other members answer with lives,
// how many members were there in the last five minutes, and the wait before the player may ask again.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class ScrollView;
class Text;
class MessageItem;

/// The countdown between two help requests of a player.
inline constexpr std::string_view kAskCountDown = "askCountDown";
inline constexpr int kAskCountDownSeconds = 4 * 60 * 60;
/// The most helps that one request takes.
inline constexpr int kMaxHelps = 5;

/// How many players have helped: the ids in "helpUser", at most five.
int HelpCount(const std::string& helpUser);
/// What the help transaction makes of the message node: the player's id added to "helpUser". Nothing, which leaves the
/// node as it is, when it is no message, when "helpUser" is missing or no text, when five have helped already, or when
/// the player is among them.
std::optional<nlohmann::json> AddHelper(const std::optional<nlohmann::json>& message, const std::string& uid);
/// How many members were there in the five minutes before the player's own mark (every mark counts when the player
/// has none), at most the team's size. A mark whose time is no number does not count.
int CountOnline(const std::vector<UserOnline>& markers, const std::string& ownId, int userNum);
/// Turns the helps of the player's own request that this device has not paid yet into lives, in one save with the
/// count that it has paid, so that each help is one life even when the game is killed on the way. Answers how many
/// it gave.
int TurnHelpsIntoLives(const Message& message, int helps);

class ChatView final : public Component {
 public:
  static inline Ref<ChatView> Instance;

  void InitChatView();
  void AddMessage(Message message);
  void ChangeMessage(Message message);
  void RemoveMessageItem(const std::string& messageId);
  /// Writes the player's own mark of being there.
  void UpdateOnline();
  /// Counts who had the chat open in the last five minutes.
  void GetOnline();
  /// The ask button: a help request, unless the last one is less than four hours old or one is on its way.
  void OnSendHelpMessage();
  /// Whether the wait after the last help request is still running.
  static bool IsAskWaiting();
  /// Whether a help request has been sent and not yet answered.
  static bool IsAskUnderWay();
  /// Sets the row of that request up again, as this device's help on it now stands.
  void ShowAgain(const std::string& messageId);

  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Update() override;
  void OnDisable() override { StopAllRoutines(); }

  Routine KeepOnline();
  Routine KeepCounting();
  void ShowOnline(const std::vector<UserOnline>& markers);
  void ScrollToNewest();

  Template messageObj, messageObj2, messageObj3;
  Ref<ScrollView> scrollbar;
  Ref<Image> teamIcon;
  Ref<Text> teamNameText, teamOnlineText;
  Ref<Object> askCountDownObj, askButtonObj;
  /// Shown in place of the ask button while a request is on its way.
  Ref<Object> askingObj;
  /// What an empty chat shows instead of messages.
  Ref<Object> emptyNote;
  Ref<Text> askCountDownText;
  std::map<std::string, Ref<MessageItem>> dicMessageItem;
  ActionQueue _actionQueue;
};

/// A help request.
class MessageItem final : public Component {
 public:
  void InitMessage(Message message);
  void UpMessage(Message message);
  void OnClickHelp();

  const Message& GetMessage() const { return message; }

  void Describe(Schema& schema) override;

 private:
  void SetUp(bool display);

  Ref<Object> helpMessageObj, helpNumObj, helpButtonObj, helpButton1, helpButton2;
  Ref<Text> helpMessageNameText, helpNumText;
  Ref<Image> helpAmount;
  Message message;
  bool isHelpEnd = false;
};

/// "NAME joined the team."
class MessageItem2 final : public Component {
 public:
  void InitMessage(const Message& message);
  void Describe(Schema& schema) override;

 private:
  Ref<Text> messageText;
};

/// "NAME left the team.", also when the player was removed; a removal of the player closes the panel.
class MessageItem3 final : public Component {
 public:
  void InitMessage(const Message& message);
  void Describe(Schema& schema) override;

 private:
  Ref<Text> messageText;
};

}  // namespace mirvo
