// What the windows before and after a level have in common: the heading that names the level, and the play button that
// wears the crown of the win streak.
#pragma once

#include <optional>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/scene/object.h"

namespace mirvo {

class Image;
class Skeleton;
class Text;

/// "Level 12", for a normal or a difficult level, or "Stage 3" beyond the last level.
class LevelHeading : public Component {
 public:
  /// Names the level that is to be played now.
  void ShowLevelToPlay();
  void Describe(Schema& schema) override;

 private:
  Ref<Object> nomalImage, hardImage, stagelImage;
  Ref<Text> titleText, hardLevelText, stageLevelText;
};

class CrownButton : public Component {
 public:
  /// Green or, on a champion stage, yellow; with the crown of the present streak.
  void ShowStreak();
  /// A reward has landed on it: it bounces, and its crown hops.
  void Jump();
  /// The streak has grown: the button bounces and, with a streak, a crown drops onto it. On the champion stages
  /// before the first of them is counted, it turns from green to gold.
  void Advance();
  /// Raises "boom_anniu" as the button bursts, and "boom_huangguan" as a crown lands.
  Ref<Skeleton> Crowns() const { return playBtnAnimation; }
  void Describe(Schema& schema) override;

  // The clips of the crown skeleton. `stage` is a champion stage, and `stageLevel` is given on one.
  static std::string RestingClip(int streak, bool stage);
  static std::string JumpClip(int streak, bool stage);
  static std::string AdvanceClip(int streak, std::optional<int> stageLevel);

 private:
  void PlayBtnTextAnim();

  Ref<Skeleton> playBtnAnimation;
  Ref<Text> play_btn_shadow;
  int crown_ = 0;
};

/// Shows the crown of the streak that is at stake; does nothing without a streak.
void ShowStreakCrown(Ref<Image> image, const std::vector<Sprite>& crowns);

}  // namespace mirvo
