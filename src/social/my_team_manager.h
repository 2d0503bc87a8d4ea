// The own-team panel of the team page: its chat, member and search tabs, the live chat listeners, the monthly help
// counters and the hand-over of leadership. A help raises its counters itself, with the help (`social/team_helps.h`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "social/chat_view.h"
#include "social/my_team_view.h"
#include "social/team_records.h"
#include "social/team_search_views.h"

namespace mirvo {

class Image;

/// The player is in no team any more (removed from it, or the team itself is gone): forgets the team and shows the
/// teams to join in place of the panel.
void LoseOwnTeam();

class MyTeamManager final : public Component {
 public:
  static inline Ref<MyTeamManager> Instance;

  /// Opens the panel for `TeamManager::firebaseTeam`.
  void InitMyTeam();
  void OnClickChatBtn();
  void OnClickMyTeamBtn();
  void OnClickSearchTeamBtn();
  /// Shows each tab's header and view by its flag, and lights the chosen tab's button.
  void SetView(bool isChat, bool isMyTeam, bool isSearchTeam);
  /// Listens to the newest messages of the team.
  void LoadMessages();
  /// Counts one help of the player, in this month's counters of the player and of the team, apart from any help: a help
  /// raises them in its own transaction.
  void AddHelpCount();
  /// One more in this month's counter of the player's team, and of the player. Each rises in one step on the database,
  /// from the count that it holds then, so that helps counted at the same moment by several members all count.
  void AddTeamCount();
  void AddUserCount();
  /// Makes the highest-level member leader, or removes the team when none is left. Needs no panel: a team that its
  /// leader left from anywhere is handed over.
  static void LeaderExitTeam(const std::string& teamID);
  /// The writes of the hand-over: the last of the list, who has the highest level, leads.
  void ChangeTeamLeader(const std::vector<User>& teamLeaderUserList, const std::string& teamID);
  /// After the player left or was removed: drops the listeners and rebuilds the page without a team.
  void ExitTeam();
  /// Drops the chat listeners.
  void DetachListeners();
  /// Destroys every child of the container.
  static void RemoveTransformObj(Ref<Object> trs);

  /// Any thread.
  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }

  /// The team that the panel was opened for.
  Team myTeam;
  /// The member that the leader picked for a kick.
  User selectKickUser;
  Ref<Object> chatParent, myTeamParent, searchTeamParent;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }
  void OnDestroy() override { DetachListeners(); }

  /// The listeners, on the database client's thread: they only read the message and hand it to the panel's queue.
  static void HandleChatMessageAdded(const ActionQueue::Handle& queue, const CloudSnapshot& child);
  static void HandleChatMessageChanged(const ActionQueue::Handle& queue, const CloudSnapshot& child);

  Ref<Image> chatObj, myTeamObj, searchTeamObj;
  /// The chosen tab's button, then the others'.
  std::vector<Sprite> selectImage;
  Ref<Object> chatInfo, chatView, myTeamInfo, myTeamView, searchInfo, searchTeamView;
  /// The listener on the newest messages; none while detached.
  std::optional<std::int64_t> messageQuery;
  ActionQueue _actionQueue;
};

}  // namespace mirvo
