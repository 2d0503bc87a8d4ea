// The game's button. It is squeezed while it is held, clicks with a sound, and calls its handlers once it has sprung
// back. Only one is held at a time. A button that breathes glows and swells at every `ButtonScale` event.
#pragma once

#include <string>

#include "engine/core/enum.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace mirvo {

class Skeleton;

MIRVO_ENUM(BtnType, STATIC, BREATHE, ANIM);
MIRVO_ENUM(BtnState, Nomal, Disabled);

class ButtonAnimation : public Button {
 public:
  /// The seconds of a breath in, and out.
  static constexpr float scaleTime1 = 0.5f;
  static constexpr float scaleTime2 = 0.7f;

  /// Changes the style and the idle animation. Does nothing for a button without a skeleton.
  void SetType(BtnType type, std::string animName = {});
  void ChangeStates(BtnState state) { btnstate = state; }
  void ReceviceButtonScale();

  std::optional<std::string> ControlHandler() const override;
  void Describe(Schema& schema) override;

 private:
  void Prepare() override;
  void Awake() override;
  void OnDisable() override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  bool IsDisabled() const { return btnstate == BtnState::Disabled || !interactable; }
  void ButtonPingpong();
  /// Takes over from the tween that was scaling the button.
  void ScaleWith(Tween tween);
  // These wait by the clock rather than for a tween, which anyone may kill.
  Routine SpringBack();
  Routine FireAfterRelease();

  BtnType btntype = BtnType::STATIC;
  BtnState btnstate = BtnState::Nomal;
  Ref<Graphic> glowImg;
  Ref<Skeleton> Animation;
  std::string AnimationStaticName;
  /// The seconds that the release takes.
  float UpBtnTime = 0.1f;

  /// This press may end in a click.
  bool isCallBack = false;
  bool isPointDown = false;
  /// Held, or still springing back.
  bool isPointDownCheck = false;
  /// The scale in the template, of which the squeeze and the breath are fractions.
  Vec2 fullScale_{1, 1};
  Tween scaling_;
};

}  // namespace mirvo
