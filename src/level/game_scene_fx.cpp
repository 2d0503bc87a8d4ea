/*
 * Plays the effects around the board and keeps them from piling up. PlayCombo picks a word, drops
 * it in on comboFX and has a timer take it away; comboMove stays set from the pick until the word
 * has left, and a combo reported meanwhile gets no word. PlayADSLibao flies the gift button from
 * the board to its parent, where OpenGift lets it react to presses and starts its animation;
 * addADSReward holds it to one gift.
 */
#include "level/game_scene_fx.h"

#include <algorithm>
#include <array>

#include "engine/assets/template.h"
#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "framework/audio/sounds.h"
#include "framework/effects.h"
#include "framework/events/timer.h"
#include "framework/ui/button_animation.h"
#include "level/game_scene.h"
#include "profile/user_data.h"

namespace mirvo {
namespace {

constexpr float kWarningSeconds = 2.4f;

/// A word comes from this far below the middle of the screen, and leaves as far above it.
constexpr float kOffScreen = 1000;
// The word overshoots to 10 above the middle, falls to 10 below it and then settles.
constexpr float kWordBounce = 10;
constexpr float kFlourishSeconds = 1.4f;

constexpr int kGiftAtMoves = 9;
constexpr int kLastLevelWithoutGift = 20;
/// In world units, and units a second.
constexpr float kGiftRise = 0.6f, kGiftSpeed = 120;
constexpr float kGiftRiseSeconds = 0.3f;
constexpr float kGiftSwell = 1.44f;

}  // namespace

MIRVO_COMPONENT(GameSceneFX);

void GameSceneFX::Describe(Schema& schema) {
  MIRVO_FIELDS(comboFX, game_text_good, game_text_great, game_text_perfect, game_text_unbelievable, uiFXParent,
               adsRewardParent);
}

void GameSceneFX::Play5MoveAnim() {
  SpawnEffect("FXPre/UI/fx_ui_5bu/fx_ui_5bu", uiFXParent, kWarningSeconds);
  PlaySound(AudioKey::ui_revive);
}

void GameSceneFX::PlayCombo(int combo) {
  if (GameScene::Instance->isWin || comboMove) return;

  struct Word {
    int fromCombo;
    Ref<Object> image;
    std::string_view clip;
    AudioKey sound;
    float seconds;
  };
  // Must run from the highest threshold down, because the first match wins. A combo of 7 passes
  // over 10 and 8 and earns "great"; with 4 in front, a combo of 10 would get "good". Below 4
  // there is no word.
  const std::array<Word, 4> words{{
      {10, game_text_unbelievable, "unbelievable", AudioKey::unbelievable, 1.8f},
      {8, game_text_perfect, "perfect", AudioKey::perfect, 1.6f},
      {6, game_text_great, "great", AudioKey::great, 1.6f},
      {4, game_text_good, "good", AudioKey::good, 1.6f},
  }};
  const auto* const earned = std::ranges::find_if(words, [combo](const Word& word) { return combo >= word.fromCombo; });
  if (earned == words.end()) return;

  for (const Word& word : words) word.image->SetActive(&word == &*earned);
  comboMove = true;
  DropWordIn(earned->clip);
  // Counted from the start of the drop, which itself takes 0.59 seconds, so a 1.6 second word
  // rests for about one second. A shorter time than the drop would set two moves on comboFX at
  // once.
  Timer::DelayCallBack(earned->seconds, {this, [this] { TakeWordAway(); }});
  PlaySound(earned->sound);
}

void GameSceneFX::DropWordIn(std::string_view clip) {
  // The view is kept until the drop ends, after PlayCombo has returned. That holds because the
  // clips in its table are string literals.
  const auto flourish = [this, clip] {
    SpawnEffect("GameScene/ComboSkeleton", comboFX, kFlourishSeconds)->Get<Skeleton>()->Play(clip);
  };
  comboFX->anchoredPosition = {0, -kOffScreen};
  Tween::MoveAnchoredSteps(comboFX, {{{0, 0}, 0.3f, Ease::InOutBack},
                                     {{0, kWordBounce}, 0.1f, Ease::OutBack},
                                     {{0, -kWordBounce}, 0.1f, Ease::OutBack},
                                     {{0, 0}, 0.09f, Ease::Linear}})
      .OnComplete({this, flourish});
}

void GameSceneFX::TakeWordAway() {
  Tween::MoveAnchoredSteps(comboFX, {{{0, -kWordBounce}, 0.1f, Ease::OutBack}, {{0, kOffScreen}, 0.3f, Ease::Linear}})
      .OnComplete({this, [this] { comboMove = false; }});
}

Routine GameSceneFX::PlayADSLibao(float x, float y) {
  if (addADSReward || GameScene::Instance->iMoveNum > kGiftAtMoves) co_return;
  if (UserData::Instance->GetUserLevel() <= kLastLevelWithoutGift) co_return;
  PlaySound(AudioKey::ui_item_reward);
  // Set before the first wait, so a second call during the flight returns at once. A call turned
  // down for its moves or level leaves the gift still to come.
  addADSReward = true;
  AliyunLog::Instance->AdsLog(EMADType::video, EMAdLocaltion::gameads, EMADState::exposure, EMADPlatform::none);

  adsObj = Spawn("FXPre/UI/fx_ui_jilianniu/fx_ui_jilianniu", adsRewardParent);
  adsObj->SetPosition({x, y});
  const float flight = Distance(adsObj->Position(), adsRewardParent->Position()) / kGiftSpeed;
  Tween::Move(adsObj, {x, y + kGiftRise}, kGiftRiseSeconds);
  // Swells during the rise and the first half of the flight; the last tween below shrinks it over
  // the second half. A flight of 0.5 seconds peaks at 0.55 and is back to size 1 on arrival at
  // 0.8.
  Tween::Scale(adsObj, kGiftSwell, kGiftRiseSeconds + flight / 2);
  co_await Seconds(kGiftRiseSeconds);
  // ADSRewardCallBack may have destroyed the button during the wait.
  if (!adsObj) co_return;

  // A press would squeeze the button while its flight is scaling it.
  adsObj->Get<ButtonAnimation>()->SetEnabled(false);
  Tween::MoveLocal(adsObj, {0, 0}, flight).Ease(Ease::InCubic).OnComplete({this, &GameSceneFX::OpenGift});
  Tween::Scale(adsObj, 1, flight / 2).Delay(flight / 2).Ease(Ease::InCubic);
}

void GameSceneFX::OpenGift() {
  adsObj->Get<ButtonAnimation>()->SetEnabled(true);
  PlaySound(AudioKey::ui_sign7);
  const Ref<Skeleton> gift = adsObj->GetInChildren<Skeleton>();
  gift->Play("open");
  // The test on the name keeps the end of another clip from starting the loop again.
  gift->onComplete.Add({gift, [gift](std::string_view clip) {
                          if (clip == "open") gift->Play("open_loop", /*loop=*/true);
                        }});
}

}  // namespace mirvo
