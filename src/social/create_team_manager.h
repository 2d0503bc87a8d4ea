// The no-team panel of the team page: the newest teams, the create-team form and the name search, and the team rows
// that the lists are made of.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "social/team_records.h"

namespace mirvo {

class CreateTeamManager final : public Component {
 public:
  static inline Ref<CreateTeamManager> Instance;

  void InitCreateTeam();
  /// Destroys every child of the container.
  static void RemoveTransformObj(Ref<Object> container);

  Ref<Object> randomTeamParent, searchTeamParent;
  /// The names of the bad-word filter's lists, which every text check of the forms uses.
  std::vector<std::string> Sources;

 private:
  void Awake() override { Instance = this; }
};

/// One team in a list.
class TeamItem final : public Component {
 public:
  void InitTeam(Team team);
};

/// The create tab of the no-team panel.
class CreateTeamView final : public Component {
 public:
  static inline Ref<CreateTeamView> Instance;

  /// Empties the form.
  void InitCreateTeam();
  /// The badge picker's choice.
  void UpBadgeIcon(const std::string& badgeName);
  void CreateTeamEnd(Team team);

 private:
  void Awake() override { Instance = this; }
};

}  // namespace mirvo
