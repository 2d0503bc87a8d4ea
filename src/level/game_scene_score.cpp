// The score, and the bar on which it earns the three stars.
#include "board/game_manage.h"
#include "board/level_manage.h"
#include "engine/core/saturate.h"
#include "engine/render/image.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "level/game_scene.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr int kMatchPoints = 30;
constexpr float kBarWidth = 390;
/// Points a frame by which the shown score catches up.
constexpr int kRoll = 8, kRollAfterWin = 500;

/// For making a special; 0 for any other kind.
constexpr int SpecialPoints(SkillType kind) {
  switch (kind) {
    case SkillType::SkillF: return 60;
    case SkillType::SkillH:
    case SkillType::SkillV: return 90;
    case SkillType::SkillT: return 120;
    case SkillType::SkillC: return 300;
    default: return 0;
  }
}

std::array<int, 3> StarScores() {
  const LevelManage& level = *LevelManage::Instance;
  return {level.levelMasteryScore1, level.levelMasteryScore2, level.levelMasteryScore3};
}

// The third star's score fills the bar: with 4000 for it, 1000 points give 0.25. The floor of 1
// avoids a division by zero, and a score beyond the third star gives more than 1, which RollScore
// caps.
float ShareOfBar(int score) { return static_cast<float>(score) / static_cast<float>(std::max(StarScores()[2], 1)); }

}  // namespace

void GameScene::AddScore(SkillType kind, int score) {
  const int cascadeStep = Board().removeIndex;
  const int special = SpecialPoints(kind);
  // A special's points win over `score`, and only `score` is not multiplied by the cascade step.
  // SkillT at step 2 earns 240, a plain match at step 3 earns 90, and a given score of 3120 stays
  // 3120.
  const int points = special != 0 ? special * cascadeStep : score != 0 ? score : kMatchPoints * cascadeStep;
  // Added in 64 bits and then clamped, so a huge score stops at the limit instead of overflowing.
  // The bar follows later, through RollScore.
  toScore = ClampToInt(std::int64_t{toScore} + points);
  UserData::Instance->SetScore(toScore, StarScores()[2]);
}

void GameScene::InitScoreBar() {
  UserData::Instance->nowStar = 0;
  scoreProgress->fillAmount = 0;
  const float first = ShareOfBar(StarScores()[0]), second = ShareOfBar(StarScores()[1]);
  // Measured from the bar's centre: a share of 0.25 lies at -97.5, and 1 at 195.
  const auto xOf = [](float share) { return (share - 0.5f) * kBarWidth; };
  scoreStars[0]->SetLocalPosition({xOf(first), 4 - 3 * first});
  scoreStars[1]->SetLocalPosition({xOf(second), 4.4f - 3 * (first + second)});
  scoreStars[2]->SetLocalPosition({xOf(1), 1});
  for (const Ref<Image>& star : litStars) star->SetEnabled(false);
}

void GameScene::RollScore() {
  if (nowScore >= toScore) return;
  // The smaller value keeps the roll from overshooting: with 5 points to go it adds 5, not 8.
  nowScore += std::min(isWin ? kRollAfterWin : kRoll, toScore - nowScore);
  scoreProgress->fillAmount = std::min(ShareOfBar(nowScore), 1.0f);
  int& stars = UserData::Instance->nowStar;
  for (int star = 0; star < std::ssize(litStars); ++star) {
    // A score equal to the threshold does not earn the star; FixStars compares in the same way.
    if (nowScore <= StarScores()[star]) continue;
    stars = std::max(stars, star + 1);
    // The enabled flag doubles as the record that a star was lit, so its animation starts once.
    if (!litStars[star]->IsEnabled()) LightStar(litStars[star]);
  }
}

// Counts from toScore, because the rolling score may still lag behind when the win window opens.
// It never lowers nowStar.
void GameScene::FixStars() {
  const auto earned = std::ranges::count_if(StarScores(), [this](int needed) { return toScore > needed; });
  UserData::Instance->nowStar = std::max(UserData::Instance->nowStar, static_cast<int>(earned));
}

void GameScene::LightStar(Ref<Image> star) {
  star->SetEnabled(true);
  const auto sparkle = [star] {
    PlaySound(AudioKey::score_star);
    SpawnEffect("FXPre/UI/fx_huode_xx/fx_huode_xx_lizi", star->object, 1);
  };
  Tween::Scale(star->object, 3.5f, 0.22f);
  Tween::Scale(star->object, 1, 0.2f).Delay(0.08f).OnComplete({star, sparkle});
}

}  // namespace mirvo
