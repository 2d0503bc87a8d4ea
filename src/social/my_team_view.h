// The member tab of the own-team panel, one row a member, and the window with the team's details.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "framework/threads/action_queue.h"
#include "framework/ui/ui_window_base.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class Text;

/// A monthly help counter one higher: it may hold a number or its digits, and starts from nothing.
std::optional<nlohmann::json> RaiseHelpCount(const std::optional<nlohmann::json>& current);
/// The members in the order of the list: highest level first, and of equal levels the one the database returned last.
/// `leader` is the index of the one who leads, when any does.
struct MemberOrder {
  std::vector<User> members;
  std::optional<int> leader;
};
MemberOrder OrderMembers(const std::vector<User>& byLevel, const std::string& leaderId);

class MyTeamView final : public Component {
 public:
  static inline Ref<MyTeamView> Instance;

  void InitMyTeamView();
  void GetTeamUser(const std::string& teamid);
  void GetTeamUserEnd(const std::vector<User>& teamUserList);
  void OnClickTeamInfo();

  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }

  /// The sum of the members' levels, from the last time the members were listed.
  int teamScore = 0;
  Ref<Text> teamMembersText;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Update() override { _actionQueue.Drain(); }

  Template myTeamItemObj;
  Ref<Image> teamIcon;
  Ref<Text> teamNameText;
  ActionQueue _actionQueue;
};

/// One member.
class UserInfoItem final : public Component {
 public:
  void InitUserInfo(int index, User member);
  /// This month's helps of the member.
  void GetHelps(const std::string& uid);
  /// The leader's tap on another member's row shows or hides the kick button.
  void OnClickItem();
  void OnClickKick();

  const User& GetUser() const { return user; }

  void Describe(Schema& schema) override;

 private:
  void Update() override { _actionQueue.Drain(); }
  void ShowHelps(const std::string& helps);

  Ref<Object> index1, index2, index3, index4;
  Ref<Text> indexText, helpsText, helpsText1, levelText, levelText1;
  Ref<Object> nomal, leader, isMe, meIsLeader;
  Ref<Text> nomalNameText, leaderNameText, isMeNameText, meIsLeaderNameText;
  Ref<Object> colorBule, colorOrange, kickObj;
  User user;
  ActionQueue _actionQueue;
};

/// The player's team: its name, badge, description, score, helps this month, size, type and the level it asks for.
class MyTeamInfoWindow final : public UIWindowBase {
 public:
  void InitHelpCount();
  void OnClickLeave();
  void OnClickEdit();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void Update() override { _actionQueue.Drain(); }

  Ref<Text> teamNameText, teamInfoText, teamScoreText, weeklyHelpsText, requiredLevelText, typeText, membersText;
  Ref<Image> teamIcon;
  Ref<Object> editBtn;
  Team team;
  ActionQueue _actionQueue;
};

}  // namespace mirvo
