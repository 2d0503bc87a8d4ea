// The windows of the team operations: the player's name before the first team, editing the team, removing a member,
// leaving, and moving to another team.
#pragma once

#include <string>

#include "framework/ui/ui_window_base.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class InputField;
class Text;

/// Asks for the name that other players see, and makes the player's record with it.
class TeamCreateUserWindow final : public UIWindowBase {
 public:
  void OnClickCreateUser();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<InputField> userNameInputField;
  Ref<Text> tipText;
};

/// The leader's form for the team's type, required level and description.
class TeamEditWindow final : public UIWindowBase {
 public:
  void OnClickLeftType();
  void OnClickRightType();
  void OnClickLeftOpenLvel();
  void OnClickRightOpenLvel();
  void OnClickSave();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;
  void ToggleType();

  Ref<Text> tipText, teamNameText, typeText, openLevelText;
  Ref<Image> teamIcon;
  Ref<InputField> teamInfoInputField;
  int openLevel = 0;
  bool isOpen = true;
};

/// Asks the leader whether to remove the member picked on the panel.
class KickTeamWindow final : public UIWindowBase {
 public:
  void OnClickKickUser();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<Text> nameText;
  User user;
};

/// Asks whether to leave the team.
class ExitTeamWindow final : public UIWindowBase {
 public:
  void OnClickLeaveTeam();

  void Describe(Schema& schema) override;
};

/// Asks whether to leave the player's team for another, and moves.
class ChangeTeamWindow final : public UIWindowBase {
 public:
  void OnClickChangeTeam();
  /// Once the player is in the new team, whether or not the window is still open: shows its panel and tells its chat.
  static void ChangeEnd();

  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Ref<Text> teamNameText, toTeamNameText;
  Ref<Image> teamIcon, toTeamIcon;
  /// The team being left.
  Team team;
};

}  // namespace mirvo
