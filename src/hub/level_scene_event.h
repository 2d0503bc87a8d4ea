// What happens when the player arrives on the hub. After a win the stars, the key, the piggy bank and the crown play
// out one after the other, and then the one pop-up that is due opens. It also keeps the two chests' buttons up to date.
#pragma once

#include "hub/level_scene_fx.h"

namespace mirvo {

class ButtonAnimation;
class CrownButton;
class Image;
class Text;

/// The looks of the star chest or the level chest.
class ChestButton final : public Component {
 public:
  Ref<Text> label;

  void Show(bool full);
  void Describe(Schema& schema) override;

 private:
  Ref<ButtonAnimation> button;
  Ref<Object> nomal, full_;
};

/// The window that opens after a win, by the profile alone; marks one that is shown only once. Empty when none is due.
std::string_view TakeDuePopUp();

class LevelSceneEvent final : public Component {
 public:
  static inline Ref<LevelSceneEvent> Instance;

  void Init();
  /// Plays the arrival, unless it is playing.
  void InitLevelScene();
  void InitStarBox();
  void InitMagicBox();
  /// A star has landed in the chest.
  void StarChestAdd();
  /// A reward's icon has landed on the play button.
  void PropReward();

  void Describe(Schema& schema) override;

 private:
  void Awake() override { Instance = this; }
  Routine Celebrate();
  Routine FillPiggyBank(LevelSceneFX::Debt gold);
  void OpenPopUp();
  void InitPlayBtnAnim();
  void OnPlayButtonEvent(std::string_view event);

  Ref<ChestButton> StarBox, MagicBox;
  Ref<Image> starProgress;
  Ref<CrownButton> playButton;
  bool isInitLevelScene = false;
};

}  // namespace mirvo
