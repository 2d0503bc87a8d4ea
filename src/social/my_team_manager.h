// The own-team panel of the team page: its chat, member and search tabs, the live chat listeners, the monthly help
// counters and the hand-over of leadership.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "social/team_records.h"

namespace mirvo {

class MyTeamManager final : public Component {
 public:
  static inline Ref<MyTeamManager> Instance;

  /// Opens the panel for `TeamManager::firebaseTeam`.
  void InitMyTeam();
  void OnClickMyTeamBtn();
  /// Counts one help that the player gave, in this month's counters of the player and of the team.
  void AddHelpCount();
  /// Makes the highest-level member leader, or removes the team when none is left.
  void LeaderExitTeam(const std::string& teamID);
  /// After the player left or was removed: drops the listeners and rebuilds the page without a team.
  void ExitTeam();
  /// Drops the chat listeners.
  void DetachListeners();

  /// The team that the panel was opened for.
  Team myTeam;
  /// The member that the leader picked for a kick.
  User selectKickUser;
  Ref<Object> chatParent;

 private:
  void Awake() override { Instance = this; }
};

/// The chat tab.
class ChatView final : public Component {
 public:
  static inline Ref<ChatView> Instance;

  void InitChatView();
  /// Counts who had the chat open in the last five minutes.
  void GetOnline();
  /// Writes the player's own mark of being online.
  void UpdateOnline();
  void RemoveMessageItem(const std::string& messageId);

 private:
  void Awake() override { Instance = this; }
};

/// The lists that the team queries fill.
class RandomTeamView final : public Component {
 public:
  static inline Ref<RandomTeamView> Instance;
  void RandomTeamCallBack(std::vector<Team> randomTeamList);

 private:
  void Awake() override { Instance = this; }
};

class SearchTeamView final : public Component {
 public:
  static inline Ref<SearchTeamView> Instance;
  void SearchTeamCallBack(std::vector<Team> randomTeamList);

 private:
  void Awake() override { Instance = this; }
};

class MyTeamSearchTeamView final : public Component {
 public:
  static inline Ref<MyTeamSearchTeamView> Instance;
  void SearchTeamCallBack(std::vector<Team> randomTeamList);

 private:
  void Awake() override { Instance = this; }
};

}  // namespace mirvo
