// The window of a team that the player does not belong to: its facts, its members from the highest level down, this
// month's helps, and whether the player may join it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "framework/threads/action_queue.h"
#include "framework/ui/ui_window_base.h"
#include "social/cloud_answers.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class Text;

class TeamInfoWindow final : public UIWindowBase {
 public:
  /// Joins the team, or asks whether to move to it from the player's own. Refused while the gate is closed.
  void OnClickJoinTeam();
  /// Whether the gate is open for that team, as this window last heard.
  bool MayJoin(const std::string& teamId) const { return gateOpen_ && team.teamId == teamId; }

  void EnqueueAction(std::function<void()> action) const { _actionQueue.EnqueueAction(std::move(action)); }
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void Update() override { _actionQueue.Drain(); }
  void ShowFacts();
  void ShowMembers(std::vector<User> members);
  void ShowGate();

  Ref<Text> teamNameText, teamScoreText, weeklyHelpsText, requiredLevelText, typeText, membersText, teamInfoText;
  Ref<Image> teamIcon;
  Ref<Object> myTeamParent, joinBtn2;
  Template myTeamItemObj;
  int teamScore = 0;
  Team team;
  /// What the member list and the blacklist said last.
  int members_ = 0;
  bool membersKnown_ = false;
  Blacklist blacklist_ = Blacklist::Unknown;
  bool gateOpen_ = false;
  ActionQueue _actionQueue;
};

/// One member in a team's window.
class TeamInfoUserItem final : public Component {
 public:
  void InitUserInfo(int index, const User& user, const Team& team);

  void Describe(Schema& schema) override;

 private:
  Ref<Object> index1, index2, index3, index4, leaderObj;
  Ref<Text> indexText, nameText, levelText;
};

}  // namespace mirvo
