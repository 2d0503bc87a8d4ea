/*
 * Shows a winning streak as one of three steps on a bar, each with a light and a crown. Opening
 * puts everything back to an empty bar with no marker, and InitWinning then either sets the step
 * at once or lets the bar climb to it, so it has to come after the opening. Both ways read the
 * same table of positions and end in the same picture. A single glow effect is shared by the
 * crowns and is made anew under the one that is lit.
 */
#include "meta/events/liansheng_window.h"

#include "engine/assets/template.h"
#include "engine/render/image.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/language/language_manager.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr std::string_view kGlow = "FXPre/UI/fx_ui_liansheng_boomlizi_loop/fx_ui_liansheng_boomlizi_loop";
constexpr std::string_view kBurst = "FXPre/UI/fx_ui_liansheng_boomlizi/fx_ui_liansheng_boomlizi";
constexpr float kBurstSeconds = 1;
constexpr int kLastStep = 3;

/// Where the bar stands at the end of each step; step 0 is the start of the first.
struct Step {
  float fill;
  float arrowY;
  /// The marker overshoots on its way up, falls back and settles.
  std::array<float, 3> climb;
};
// Indexed by step, so a climb to `step` starts from entry `step - 1`. The last value of each climb
// equals that entry's arrowY (10, -5, 0 for step 2), so an animated marker rests where ShowStep
// would place it. The climb of step 0 is not read.
constexpr std::array<Step, kLastStep + 1> kSteps{{
    {0, -280, {}},
    {0.15f, -200, {-190, -210, -200}},
    {0.5f, 0, {10, -5, 0}},
    {1, 200, {220, 210, 200}},
}};

constexpr float kClimbDelay = 0.2f;
constexpr float kFillSeconds = 0.3f, kLightSeconds = 0.2f, kDimSeconds = 0.1f;
/// The marker's rise, and each of its two settling moves.
constexpr float kRiseSeconds = 0.3f, kSettleSeconds = 0.1f;

// With an alpha of 0 the light is active yet invisible, ready to be faded in.
void ShowAt(Ref<Image> highlight, float alpha) {
  highlight->object->SetActive(true);
  highlight->color.a = alpha;
}

void PlaceMarker(Ref<Object> marker, float y) {
  marker->SetActive(true);
  marker->SetLocalPosition({marker->LocalPosition().x, y});
}

}  // namespace

MIRVO_COMPONENT(LianshengWindow);

void LianshengWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(winningArrow, winningProgress, winning1_down, winning2_down, winning3_down, winning1_crown,
               winning2_crown, winning3_crown, Liansheng_title, Liansheng_info, Liansheng_btn);
}

void LianshengWindow::OnOpen() {
  Liansheng_title->SetText(LanguageManager::GetTextByKey(LanguageENKey::Liansheng_title));
  Liansheng_info->SetText(LanguageManager::GetTextByKey(LanguageENKey::Liansheng_info));
  Liansheng_btn->SetText(LanguageManager::GetTextByKey(LanguageENKey::Liansheng_btn));
  // A climb that the last closing cut short must not go on over this opening.
  for (int step = 1; step <= kLastStep; ++step) {
    Tween::Kill(Highlight(step)->object);
    Tween::Kill(Crown(step));
    Highlight(step)->object->SetActive(false);
    // A pop killed midway leaves the crown at some size between, such as 1.3, so the scale is set
    // back once its tween is gone.
    Crown(step)->SetScale(1);
  }
  Tween::Kill(winningProgress->object);
  Tween::Kill(winningArrow);
  winningProgress->fillAmount = 0;
  // Stays hidden until a step is placed, so a streak of 0 shows an empty bar without a marker.
  winningArrow->SetActive(false);
}

void LianshengWindow::OnClose() {
  if (fx_ui_liansheng_boomlizi_loop) fx_ui_liansheng_boomlizi_loop->Destroy();
  fx_ui_liansheng_boomlizi_loop = {};
}

void LianshengWindow::InitWinning(bool isAnim) {
  const int streak = UserData::Instance->GetNowWinningStreak();
  if (!isAnim) {
    // Longer streaks stand on the last step: 7 is shown as 3.
    if (streak >= 1) ShowStep(std::min(streak, kLastStep));
    return;
  }
  PlaySound(AudioKey::ui_slider);
  // Keeps the step within the table and the three lights; ClimbTo relies on it.
  if (streak < 1 || streak > kLastStep) return;
  // The bar stands where the last win left it, with that step's light on, and the new one about to come up.
  if (streak > 1) ShowAt(Highlight(streak - 1), 1);
  ShowAt(Highlight(streak), 0);
  // For a streak of 2 the bar starts at 0.15 with the marker at -200 and light 1 on, then climbs
  // to 0.5 and 0.
  winningProgress->fillAmount = kSteps[streak - 1].fill;
  PlaceMarker(winningArrow, kSteps[streak - 1].arrowY);
  StartRoutine(ClimbTo(streak));
}

void LianshengWindow::ShowStep(int step) {
  ShowAt(Highlight(step), 1);
  winningProgress->fillAmount = kSteps[step].fill;
  PlaceMarker(winningArrow, kSteps[step].arrowY);
  LightCrown(step);
}

Routine LianshengWindow::ClimbTo(int step) {
  co_await Seconds(kClimbDelay);
  const Step& to = kSteps[step];
  Tween::Fill(winningProgress, to.fill, kFillSeconds);
  Tween::Fade(Highlight(step), 1, kLightSeconds);
  // Step 1 has no light before it, and asking for one would index below the array.
  if (step > 1) Tween::Fade(Highlight(step - 1), 0, kDimSeconds);
  Tween::MoveLocalYSteps(winningArrow,
                         {{to.climb[0], kRiseSeconds}, {to.climb[1], kSettleSeconds}, {to.climb[2], kSettleSeconds}});
  // Waits for the rise alone, so the crown pops as the bar fills up and the marker peaks, 0.5
  // seconds after the routine began. The marker's two settling moves run on for 0.2 seconds more.
  co_await Seconds(kRiseSeconds);
  PopCrown(step);
}

void LianshengWindow::PopCrown(int step) {
  const Ref<Object> crown = Crown(step);
  // Swings around the normal size in ever smaller moves over 0.55 seconds and must end at 1, the
  // size OnOpen restores.
  Tween::ScaleSteps(crown, {{1.3f, 0.2f}, {0.8f, 0.1f}, {1.1f, 0.1f}, {0.92f, 0.1f}, {1, 0.05f}});
  LightCrown(step);
  SpawnEffect(kBurst, crown, kBurstSeconds);
  PlaySound(AudioKey::ui_taira);
}

void LianshengWindow::LightCrown(int step) {
  // The old glow goes first, or overwriting the reference would leave it burning with nothing to
  // remove it.
  if (fx_ui_liansheng_boomlizi_loop) fx_ui_liansheng_boomlizi_loop->Destroy();
  const Ref<Object> crown = Crown(step);
  fx_ui_liansheng_boomlizi_loop = Spawn(kGlow, crown);
  fx_ui_liansheng_boomlizi_loop->SetLocalPosition({0, 0});
  // The glow shines from behind the crown.
  fx_ui_liansheng_boomlizi_loop->SetSiblingIndex(0);
}

// Steps count from 1 and the array from 0, so only 1 to 3 are valid; Crown has the same rule.
Ref<Image> LianshengWindow::Highlight(int step) const {
  return std::array{winning1_down, winning2_down, winning3_down}[step - 1];
}

Ref<Object> LianshengWindow::Crown(int step) const {
  return std::array{winning1_crown, winning2_crown, winning3_crown}[step - 1];
}

}  // namespace mirvo
