/*
 * Turns pointer events into a squeeze, a spring back and a delayed call of the handlers, and
 * breathes on ButtonScale events. An accepted press goes from OnPointerDown to OnPointerUp, which
 * starts SpringBack, and OnPointerClick, which starts FireAfterRelease; both routines wait
 * UpBtnTime. The buttons share isButtonDown on GameEntry, and a press is refused while it is set.
 * Scale tweens go through ScaleWith, so that a new one ends the one before.
 */
#include "framework/ui/button_animation.h"

#include "engine/scene/schema.h"
#include "engine/skeleton/skeleton.h"
#include "framework/app/game_entry.h"
#include "framework/audio/sounds.h"
#include "framework/events/global_event.h"

namespace mirvo {
namespace {

constexpr float kSqueezedScale = 0.9f;
constexpr float kSqueezeTime = 0.1f;
constexpr float kBreathInScale = 1.04f;
constexpr float kBreathOutScale = 0.97f;
constexpr float kBreathingReleaseTime = 0.03f;
constexpr float kStyledReleaseTime = 0.045f;
constexpr float kStyleChangeTime = 0.01f;
constexpr float kRounding = 1e-4f;

bool IsAnyButtonHeld() { return GameEntry::Instance && GameEntry::Instance->isButtonDown; }

void SetButtonHeld(bool held) {
  if (GameEntry::Instance) GameEntry::Instance->isButtonDown = held;
}

}  // namespace

MIRVO_COMPONENT(ButtonAnimation);

void ButtonAnimation::Describe(Schema& schema) {
  Button::Describe(schema);
  MIRVO_FIELDS(btntype, btnstate, glowImg, Animation, UpBtnTime);
}

std::optional<std::string> ButtonAnimation::ControlHandler() const {
  return IsDisabled() ? std::nullopt : Button::ControlHandler();
}

void ButtonAnimation::Prepare() {
  // One that begins at nothing is going to pop in.
  if (object->scale.x != 0) fullScale_ = object->scale;
}

void ButtonAnimation::Awake() {
  GlobalEvent::AddEvent(GameEventEnum::ButtonScale, {this, &ButtonAnimation::ReceviceButtonScale});
}

void ButtonAnimation::OnDisable() {
  // The pointer-up may not reach a disabled button, and a flag left set would make the other
  // buttons refuse presses. It is cleared only for this button's own press, as it may belong to
  // another.
  if (isPointDown) SetButtonHeld(false);
  if (isPointDownCheck || scaling_.IsRunning()) object->scale = fullScale_;
  scaling_.Kill();
  isCallBack = isPointDown = isPointDownCheck = false;
}

void ButtonAnimation::SetType(BtnType type, std::string animName) {
  if (!Animation) return;
  AnimationStaticName = std::move(animName);
  // Stores the new style, and stops if it was set already, so a repeated call doesn't restart the
  // animation.
  if (std::exchange(btntype, type) == type) return;

  const bool breathes = type == BtnType::BREATHE;
  UpBtnTime = breathes ? kBreathingReleaseTime : kStyledReleaseTime;
  if (breathes) ScaleWith(Tween::Scale(object, fullScale_, kStyleChangeTime));
  if (glowImg) glowImg->object->SetActive(breathes);
  if (glowImg && breathes) Tween::Fade(glowImg, 0, kStyleChangeTime);

  if (!AnimationStaticName.empty()) {
    Animation->Play(AnimationStaticName, /*loop=*/true);
  } else if (type == BtnType::STATIC) {
    Animation->Play("stand");
  }
}

void ButtonAnimation::ReceviceButtonScale() {
  if (btntype == BtnType::STATIC) return;
  if (glowImg) glowImg->object->SetActive(true);
  // A disabled button shows its glow image but doesn't swell.
  if (!IsDisabled()) ButtonPingpong();
}

void ButtonAnimation::ButtonPingpong() {
  if (glowImg) {
    Tween::Fade(glowImg, 1, scaleTime1).Ease(Ease::InSine);
    // Delayed by the 0.5 seconds of the fade in, so that glow and scale turn together and the
    // whole breath takes 1.2 seconds.
    Tween::Fade(glowImg, 0, scaleTime2).Delay(scaleTime1);
  }
  // During a press only the glow plays; a breath would take the scale away from the squeeze or the
  // spring back.
  if (isPointDownCheck) return;
  ScaleWith(Tween::ScaleSteps(object, {{fullScale_ * kBreathInScale, scaleTime1, Ease::InSine},
                                       {fullScale_ * kBreathOutScale, scaleTime2, Ease::OutQuad}}));
}

void ButtonAnimation::ScaleWith(Tween tween) { std::exchange(scaling_, tween).Kill(); }

void ButtonAnimation::OnPointerDown(const PointerEvent&) {
  // Also false for a refused press, so that the click which follows it doesn't fire.
  isCallBack = !IsDisabled() && !isPointDownCheck && !IsAnyButtonHeld();
  if (!isCallBack) return;
  SetButtonHeld(true);
  isPointDown = isPointDownCheck = true;
  // Ends tweens that scaling_ doesn't track too, such as the rotation from SpringBack.
  Tween::Kill(object);
  ScaleWith(Tween::Scale(object, fullScale_ * kSqueezedScale, kSqueezeTime));
}

void ButtonAnimation::OnPointerUp(const PointerEvent&) {
  if (!std::exchange(isPointDown, false)) return;
  SetButtonHeld(false);
  StartRoutine(SpringBack());
}

// isPointDown stays set, so the button still springs back at the later OnPointerUp.
void ButtonAnimation::OnPointerExit(const PointerEvent&) { SetButtonHeld(false); }

void ButtonAnimation::OnPointerClick(const PointerEvent&) {
  // Used up even if the button was disabled since the press, so one press fires at most once.
  const bool accepted = std::exchange(isCallBack, false);
  if (IsDisabled()) return;
  SetButtonHeld(false);
  if (accepted) StartRoutine(FireAfterRelease());
  PlaySound(AudioKey::button);
}

Routine ButtonAnimation::SpringBack() {
  ScaleWith(Tween::Scale(object, fullScale_, UpBtnTime));
  Tween::Rotate(object, 0, UpBtnTime);
  co_await Seconds(UpBtnTime);

  // It may still be squeezed, if the tween was killed. Any other scale is the game's, and stands.
  const float fraction = object->scale.x / fullScale_.x;
  // With a full scale of 2 the squeeze ends at 1.8, a fraction of 0.9, which kRounding admits even
  // if the division lands just below. A fraction of 0.5 or 1.2 is left alone.
  if (fraction > kSqueezedScale - kRounding && fraction < 1) object->scale = fullScale_;
  // Cleared before the breath, which would otherwise leave out its scaling.
  isPointDownCheck = false;
  if (btntype == BtnType::BREATHE) ButtonPingpong();
}

Routine ButtonAnimation::FireAfterRelease() {
  // Waits as long as SpringBack does, so the handlers run when the release is over.
  co_await Seconds(UpBtnTime);
  Fire();
}

}  // namespace mirvo
