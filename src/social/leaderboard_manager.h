// The hub's leaderboard page: the 50 highest players of the world or of the player's region, the 50 highest teams, and
// the player's friends on the social network with their progress backups.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class Text;
struct SocialResult;

class LeaderboardManager final : public Component {
 public:
  static inline Ref<LeaderboardManager> Instance;

  /// Once a hub visit, after the team login has ended.
  void InitLeaderboard();
  /// The network or the database is not there: the page says so, until the team page's next look finds them.
  void NoInternet();

  void OnClickPlayersBtn();
  void OnClickTeamsBtn();
  void OnClickFriendsBtn();
  /// Shows the header and list of the chosen tab, and gives each tab button its look.
  void SetView(bool isplayers, bool isteams, bool isfriends);
  /// Destroys every row of a list.
  static void RemoveTransformObj(const Ref<Object>& trs);
  /// After a list was built: a list without rows says so.
  void ShowIfEmpty(const Ref<Object>& trs, bool empty);

  Ref<Object> loadingObj, leaderboardObj, nointernetObj;
  Ref<Image> playersObj, teamsObj, friendsObj;
  /// The look of a tab button while it is chosen, and otherwise.
  std::vector<Sprite> selectImage;
  Ref<Object> playersInfo, teamsInfo, friendsInfo, playersView, teamsView, friendsView;
  Ref<Object> playersParent, teamsParent, friendsParent;
  /// What each list says while it has no rows.
  Ref<Object> playersEmpty, teamsEmpty, friendsEmpty;
  bool isInitLeaderboard = false;
  bool isSelectFriends = false;

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
};

class LeaderboardPlayers final : public Component {
 public:
  static inline Ref<LeaderboardPlayers> Instance;

  void InitPlayers();
  void OnClickWordPlayers();
  void OnClickRegionPlayers();
  void InitWordPlayers();
  void InitRegionPlayers();
  void GetWordPlayers();
  void GetRegionPlayers();
  void GetPlayersEnd(const std::vector<User>& searchUserList);
  /// Any thread.
  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }

  Ref<Object> wordSelect, wordUnSelect, regionSelect, regionUnSelect;
  Ref<Text> regionText, region2Text;
  Template playerInfoItem;
  bool isSelectWord = true;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }

  ActionQueue _actionQueue;
};

class LeaderboardTeams final : public Component {
 public:
  static inline Ref<LeaderboardTeams> Instance;

  void InitLeaderboardTeams();
  void GetWordTeams();
  void GetTeamsEnd(const std::vector<Team>& searchTeamsList);
  /// Any thread.
  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }

  Template teamsInfoItem;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }

  ActionQueue _actionQueue;
};

class LeaderboardFriends final : public Component {
 public:
  static inline Ref<LeaderboardFriends> Instance;

  /// Fills the friends list, or shows the log-in button.
  void InitLeaderboardFriends();
  void OnClickFacebookLogin();
  /// The argument is not used.
  void InitFriends(const User& user);
  void GetFBFriendInGame();
  /// The social network's list of the player's friends.
  void FriendsCallback(const SocialResult& result);
  void GetFrienInfo(const std::string& id);
  /// Builds the list once every backup asked for has answered, and again at each later answer.
  void CreateItem();
  /// Any thread.
  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }

  Ref<Object> facebookLoginObj;
  /// The log-in button's label, which names the social network.
  Ref<Text> loginText;
  Template friendInfoItem;
  /// The answers still awaited, plus one.
  int friendCount = 0;
  /// By social id, in the order they were added: the player's own backup first.
  std::vector<std::pair<std::string, FaceBookUser>> allFriends;

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void Update() override { _actionQueue.Drain(); }
  void AddFriend(const FaceBookUser& user);

  ActionQueue _actionQueue;
  /// Counts the loads, so that the answers of an earlier one change nothing.
  int load_ = 0;
};

}  // namespace mirvo
