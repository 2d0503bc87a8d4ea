#include "level/windows/level_badges.h"

#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/language/game_text.h"
#include "framework/language/language_manager.h"
#include "profile/user_data.h"
#include "profile/user_data_difficult.h"

namespace mirvo {
namespace {

constexpr int kGrandestCrown = 3;

struct LetterColors {
  Color outline, shadow;
};

constexpr LetterColors kOnGreen{Color::FromRgb(0x057a12), Color::FromRgb(0x0a7b17)};
constexpr LetterColors kOnYellow{{0.678f, 0.3f, 0.02f}, {0.725f, 0.38f, 0.031f}};

bool IsDifficult() { return UserDataDifficult::Instance->isDifficultLevel; }
bool IsStage() { return !IsDifficult() && UserData::Instance->GetUserLevel() == UserData::Instance->GetMaxLevel(); }
int Crown() { return std::clamp(UserData::Instance->GetNowWinningStreak(), 0, kGrandestCrown); }

}  // namespace

MIRVO_COMPONENT(LevelHeading);
MIRVO_COMPONENT(CrownButton);

void LevelHeading::Describe(Schema& schema) {
  MIRVO_FIELDS(nomalImage, hardImage, stagelImage, titleText, hardLevelText, stageLevelText);
}

void LevelHeading::ShowLevelToPlay() {
  hardImage->SetActive(IsDifficult());
  stagelImage->SetActive(IsStage());
  nomalImage->SetActive(!IsDifficult() && !IsStage());
  const int level =
      IsDifficult() ? UserDataDifficult::Instance->GetUserSelectLevel() : UserData::Instance->GetUserSelectLevel();
  titleText->SetText(LanguageManager::GetTextByKey(LanguageENKey::Play_title, level));
  hardLevelText->SetText(titleText->GetText());
  stageLevelText->SetText(
      GameText(GameTextKey::Stage_number, {std::to_string(UserData::Instance->GetUserStageLevel())}));
}

void CrownButton::Describe(Schema& schema) { MIRVO_FIELDS(face, playBtnAnimation, play_btn_shadow); }

void CrownButton::ShowStreak() {
  const LetterColors colors = IsStage() ? kOnYellow : kOnGreen;
  play_btn_shadow->outlineColor = colors.outline;
  play_btn_shadow->shadowColor = colors.shadow;
  face->sprite = Sprite::Load(IsStage() ? "UI/Common/button_gold" : "UI/Common/button_green");
  crown_ = IsDifficult() ? 0 : Crown();
  playBtnAnimation->ResetPose();
  playBtnAnimation->Play(crown_ == 0 ? "huangguan_anniu" : fmt::format("huangguan0{0}_{0}", crown_));
}

void CrownButton::Jump() {
  Tween::ScaleSteps(face->object, {{1.12f, 0.1f}, {1, 0.3f, Ease::OutBack}});
  if (crown_ > 0) playBtnAnimation->Play(fmt::format("huangguan_anniu_tiao_daoju0{}", crown_));
}

void CrownButton::Advance() {
  PlaySound(AudioKey::ui_level_button);
  crown_ = Crown();
  const bool keepsCrown = UserData::Instance->GetNowWinningStreak() > kGrandestCrown;
  playBtnAnimation->Play(crown_ == 0  ? "huangguan_anniu_tiao"
                         : keepsCrown ? "huangguan033"
                                      : fmt::format("huangguan0{}", crown_));
  Tween::ScaleSteps(face->object,
                    {{Vec2(1.06f, 0.8f), 0.5f}, {Vec2(0.96f, 1.14f), 0.13f}, {Vec2(1, 1), 0.4f, Ease::OutBack}});
  PlayBtnTextAnim();
}

void CrownButton::PlayBtnTextAnim() {
  Tween::MoveLocalYSteps(play_btn_shadow->object,
                         {{-25, 0.4f}, {5, 0.13333f}, {-10, 0.1f}, {2, 0.1f}, {-4, 0.1f}, {0, 0.1f}})
      .Delay(0.1f);
}

void ShowStreakCrown(Ref<Image> image, const std::vector<Sprite>& crowns) {
  if (Crown() == 0) return;
  image->sprite = crowns.at(static_cast<std::size_t>(Crown() - 1));
  image->SetNativeSize();
}

}  // namespace mirvo
