/*
 * Turns the player's progress into looks: which heading shows, which colours the button's letters
 * take and which skeleton clip plays. Clip names are put together from a streak, cut to the crowns
 * that exist, and a prefix for the stages. The button keeps its crown in crown_, set by ShowStreak
 * or Advance, and Jump relies on it, so one of those comes first.
 */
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
/// The prefixes of the crown skeleton's clips that wear the gold face of the champion stages, or put it on.
constexpr std::string_view kGold = "yellow_", kTurningGold = "green_yellow_";

struct LetterColors {
  Color outline, shadow;
};

constexpr LetterColors kOnGreen{Color::FromRgb(0x057a12), Color::FromRgb(0x0a7b17)};
constexpr LetterColors kOnYellow{{0.678f, 0.3f, 0.02f}, {0.725f, 0.38f, 0.031f}};

bool IsDifficult() { return UserDataDifficult::Instance->isDifficultLevel; }
// Difficult levels are ruled out here, so that exactly one of the three headings is active at a
// time.
bool IsStage() { return !IsDifficult() && UserData::Instance->GetUserLevel() == UserData::Instance->GetMaxLevel(); }
// Streaks beyond the grandest crown still wear it: 7 gives 3, and 0 means no crown.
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
  // The hard heading has a text object of its own but the same words, so both are filled whichever
  // is showing.
  hardLevelText->SetText(titleText->GetText());
  stageLevelText->SetText(
      GameText(GameTextKey::Stage_number, {std::to_string(UserData::Instance->GetUserStageLevel())}));
}

void CrownButton::Describe(Schema& schema) { MIRVO_FIELDS(playBtnAnimation, play_btn_shadow); }

// A streak of 2 on a stage gives "yellow_huangguan02_2", one of 5 elsewhere "huangguan03_3", and
// none "huangguan_anniu". The names must match the skeleton's clips.
std::string CrownButton::RestingClip(int streak, bool stage) {
  const int crown = std::clamp(streak, 0, kGrandestCrown);
  return fmt::format("{}{}", stage ? kGold : "",
                     crown == 0 ? "huangguan_anniu" : fmt::format("huangguan0{0}_{0}", crown));
}

std::string CrownButton::JumpClip(int streak, bool stage) {
  const int crown = std::clamp(streak, 0, kGrandestCrown);
  return fmt::format("{}huangguan_anniu_tiao_daoju{}", stage ? kGold : "", crown == 0 ? "" : fmt::format("0{}", crown));
}

// The streak is not clamped here, because growth beyond the third crown has its own clip: 3 gives
// "huangguan03", but 4 and more give "huangguan033". A stage level of 0 picks the turning prefix,
// so a streak of 1 then gives "green_yellow_huangguan01".
std::string CrownButton::AdvanceClip(int streak, std::optional<int> stageLevel) {
  const std::string_view look = !stageLevel ? "" : *stageLevel > 0 ? kGold : kTurningGold;
  const std::string clip = streak <= 0               ? "huangguan_anniu_tiao"
                           : streak > kGrandestCrown ? "huangguan033"
                                                     : fmt::format("huangguan0{}", streak);
  return fmt::format("{}{}", look, clip);
}

void CrownButton::ShowStreak() {
  const LetterColors colors = IsStage() ? kOnYellow : kOnGreen;
  play_btn_shadow->outlineColor = colors.outline;
  play_btn_shadow->shadowColor = colors.shadow;
  // A difficult level shows no crown, whatever the streak.
  crown_ = IsDifficult() ? 0 : Crown();
  playBtnAnimation->ResetPose();
  playBtnAnimation->Play(RestingClip(crown_, IsStage()));
}

void CrownButton::Jump() { playBtnAnimation->Play(JumpClip(crown_, IsStage())); }

void CrownButton::Advance() {
  PlaySound(AudioKey::ui_level_button);
  // Kept so that a later Jump hops with the new crown.
  crown_ = Crown();
  UserData& player = *UserData::Instance;
  const bool stage = player.GetUserLevel() == UserData::GetMaxLevel();
  playBtnAnimation->Play(
      AdvanceClip(player.GetNowWinningStreak(), stage ? std::optional(player.GetUserStageLevel()) : std::nullopt));
  PlayBtnTextAnim();
}

void CrownButton::PlayBtnTextAnim() {
  // The letters are moved apart from the skeleton, to bounce along with it. The steps take about
  // 0.93 seconds after the delay and end at height 0, so repeated bounces do not shift the text.
  Tween::MoveLocalYSteps(play_btn_shadow->object,
                         {{-25, 0.4f}, {5, 0.13333f}, {-10, 0.1f}, {2, 0.1f}, {-4, 0.1f}, {0, 0.1f}})
      .Delay(0.1f);
}

void ShowStreakCrown(Ref<Image> image, const std::vector<Sprite>& crowns) {
  if (Crown() == 0) return;
  // Crown 1 takes the first sprite. A list with fewer sprites than the crown needs makes at()
  // throw.
  image->sprite = crowns.at(static_cast<std::size_t>(Crown() - 1));
  image->SetNativeSize();
}

}  // namespace mirvo
