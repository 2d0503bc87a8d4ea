// The no-team panel of the team page: the newest teams, the create-team form and the name search, and the team rows
// that the lists are made of.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "framework/records/stored.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class InputField;
class Text;

class CreateTeamManager final : public Component {
 public:
  static inline Ref<CreateTeamManager> Instance;

  /// Shows the panel on its newest teams, and loads the bad-word filter for the forms.
  void InitCreateTeam();
  void OnClickRandomTeam();
  void OnClickCreateTeam();
  void OnClickSearchTeam();
  /// Shows the chosen tab's view and info, and gives the tab buttons their looks.
  void SetView(bool random, bool create, bool search);
  /// Destroys every child of the container.
  static void RemoveTransformObj(Ref<Object> container);
  /// Whether a text that players will show each other passes the bad-word filter. With `logFindings` each finding
  /// goes to the debug log.
  static bool PassesTextCheck(std::string_view text, bool logFindings);

  Ref<Object> randomTeamParent, searchTeamParent;
  /// The names of the bad-word filter's lists, which every text check of the forms uses.
  std::vector<std::string> Sources;

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }

  Ref<Image> randomTeamObj, createTeamObj, searchTeamObj;
  /// The tab buttons' faces: chosen, then not.
  std::vector<std::string> selectImage;
  Ref<Object> randomTeamView, randomTeamInfo, createTeamView, createTeamInfo, searchTeamView, searchTeamInfo;
};

/// One team in a list.
class TeamItem final : public Component {
 public:
  void InitTeam(Team shown);
  void OnClickJoinTeam();
  /// The player's own team's window.
  void OnClickTeamInfo();

  void Describe(Schema& schema) override;

 private:
  Ref<Text> teamNameText, userNumText;
  Ref<Image> teamIcon;
  /// Marks the player's own team, whose button views it rather than joining.
  Ref<Object> isMyTeam, joinButton;
  Team team;
};

/// The create tab of the no-team panel.
class CreateTeamView final : public Component {
 public:
  static inline Ref<CreateTeamView> Instance;
  /// What a team costs.
  static constexpr int kPrice = 1000;
  /// The required level goes up and down in these steps.
  static constexpr int kLevelStep = 50;

  /// Empties the form.
  void InitCreateTeam();
  /// The badge picker's choice.
  void UpBadgeIcon(const std::string& badgeName);
  void OnClickSelectBadge();
  void OnClickLeftType();
  void OnClickRightType();
  void OnClickLeftOpenLvel();
  void OnClickRightOpenLvel();
  /// Checks the form and creates the team, or says what is wrong.
  void OnClickCreateTeam();
  /// Once the team and the creator's membership are written: opens the team's panel.
  void CreateTeamEnd(Team team);

  /// Takes the price of the team about to be made, in one save with a note of the team that it pays for. Answers
  /// false, short of the price, with the shop open; a save that the disk refuses throws, with nothing taken.
  static bool TakePrice(const std::string& teamId);
  /// Once the team's making is heard of: a team that was made keeps its price, and one that was not gives it back. A
  /// save that the disk refuses throws, and leaves the note. Unknown, when neither the making's answer nor a read of
  /// the team came back, ends the making of this run and leaves the note for the next login to settle.
  static void SettlePrice(const std::string& teamId, std::optional<bool> made);
  /// Main thread: reads whether the player's making of the team stood, for a making whose answer was lost or never
  /// heard: by the mark that it leaves, which stays when the team has gone since, or, for an older game's making, by
  /// the team. `known` hears it on the main thread, or nothing where a read faults too.
  static void ReadBackMaking(const std::string& uid, const std::string& teamId,
                             std::function<void(std::optional<bool> made)> known);
  /// At the login, for each making that a stopped game never heard the end of: each team of the note that the player
  /// made keeps its price, and the others give it back. Nothing for a team whose making of this run is on its way.
  static void SettlePriceAfterStop();
  /// The teams whose price has been taken and whose making has not been heard of, joined by "/"; empty when none is.
  static const Stored<std::string> kPaidFor;

  void Describe(Schema& schema) override;

  Ref<InputField> teamNameInputField, teamInfoInputField;
  Ref<Text> typeText, openLevelText, tipText;
  std::string teamInfo;
  std::string badge = "badge_1";
  bool isOpen = true;
  int openLevel = 0;

 private:
  void Awake() override { Instance = this; }
  void ShowTip(std::string_view text);
  void ToggleType();
  void ShowOpenLevel();

  Ref<Image> badgeIcon;
};

/// Shows the badge's picture. A badge that this game has no picture for, which another version may have given a team,
/// shows the plain one of no team.
void ShowBadge(Image& icon, std::string_view badge);
/// A row's place in its list, counted from 0: a medal for each of the first three, else `number` showing the place.
void ShowPlace(int index, const std::array<Ref<Object>, 3>& medals, const Ref<Object>& number, Text& numberText);

}  // namespace mirvo
