// The hub between levels: five pages under a top bar of lives and gold, and the tabs that choose among them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace mirvo {

class Image;
class LevelScrollView;
class Text;

/// Compares number by number. False when either is no version.
bool IsNewerVersion(std::string_view version, std::string_view than);

class LevelScene final : public Component {
 public:
  enum Page { kShop, kLives, kHome, kTeam, kLeaderboard, kPageCount };

  /// Empty outside the hub.
  static inline Ref<LevelScene> Instance;

  /// What happens on arrival is over, and the buttons work.
  bool initEnd = false;
  int selectBtnIndex = -1;

  void ChangePage(int index);
  /// Only highlights the tab.
  void SelectBtn(int index);
  /// Rewrites the top bar and the play button's label.
  void InitUserData();
  void ChangeBG();
  static void PlayGame();
  void ShowTopTip();

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;
  void SetScale();
  void ReceviceLifeChange();
  void ReceviceGoldChange();
  void UpLifeTip();
  static Routine Breathe();
  static void OfferUpdate();

  Ref<LevelScrollView> levelScrollView;
  Ref<Object> lifeIcon, lifeIconInfiniteLife, topTrs, liveBoxNumObj;
  /// By page.
  std::vector<Ref<Object>> tabs, tabLabels, tabHighlights;
  Ref<Text> liveBoxNum, Top_LifeStateText, Top_LifeText, Top_TipText, Top_GoldText, Mian_UserLevelText;
  Ref<Image> gameBG;
};

/// Lets a text rise from `from` to `to`, and fade.
void FloatTip(Ref<Text> tip, Vec2 from, Vec2 to);

}  // namespace mirvo
