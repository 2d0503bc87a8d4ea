// The lists that the team queries fill, on both panels, and the badge picker of the create-team form.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "framework/ui/ui_window_base.h"
#include "social/team_records.h"

namespace mirvo {

class Image;
class InputField;

/// The newest teams on the no-team panel.
class RandomTeamView final : public Component {
 public:
  static inline Ref<RandomTeamView> Instance;
  void RandomTeamCallBack(const std::vector<Team>& randomTeamList);
  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  Template randomTeamItem;
  /// Shown when there is no team yet.
  Ref<Object> emptyNote;
};

/// What the name searches of the two panels share: the field, the probe before the query, and the rows.
class TeamSearch : public Component {
 public:
  void OnClickSearch();
  void SearchTeamCallBack(const std::vector<Team>& randomTeamList);
  void Describe(Schema& schema) override;

  /// Where the player writes the name to search for.
  Ref<InputField> searchTeamNameInputField;

 protected:
  virtual void Search(const std::string& name) = 0;
  virtual Ref<Object> Container() const = 0;

 private:
  Template searchTeamItem;
  /// Shown when a search finds no team.
  Ref<Object> emptyNote;
};

/// The search of the no-team panel.
class SearchTeamView final : public TeamSearch {
 public:
  static inline Ref<SearchTeamView> Instance;

 private:
  void Awake() override { Instance = this; }
  void Search(const std::string& name) override;
  Ref<Object> Container() const override;
};

/// The search tab of the own-team panel.
class MyTeamSearchTeamView final : public TeamSearch {
 public:
  static inline Ref<MyTeamSearchTeamView> Instance;

 private:
  void Awake() override { Instance = this; }
  void Search(const std::string& name) override;
  Ref<Object> Container() const override;
};

/// The eight badges that a new team may take.
class SelectBadgeWindow final : public UIWindowBase {
 public:
  static constexpr int kBadgeCount = 8;
  void Describe(Schema& schema) override;

 private:
  void OnOpen() override;

  Template badgeObj;
  Ref<Object> badgeParent;
};

class BadgeItem final : public Component {
 public:
  void InitBadge(int index);
  void OnClickSelectBadge();
  const std::string& Name() const { return badgename; }
  void Describe(Schema& schema) override;

 private:
  Ref<Image> badgeIcon;
  std::string badgename;
};

}  // namespace mirvo
