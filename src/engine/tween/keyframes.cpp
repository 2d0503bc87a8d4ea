// Plays keys on its object each time it is enabled, so that an effect needs no code. Only templates use it:
//
//   <Image sprite="FX/ring" script="Keyframes" scaleKeys="0:0 0.2:1.2" opacityKeys="0.1:1 0.3:0"/>
#include "engine/core/time.h"
#include "engine/tween/keys.h"

namespace mirvo {

class Keyframes : public Component {
 public:
  void Describe(Schema& schema) override {
    MIRVO_FIELDS(moveKeys_, scaleKeys_, rotationKeys_, opacityKeys_, ease_, repeat_, moved_);
  }

 protected:
  void OnEnable() override {
    time_ = 0;
    Show();
  }

  /// A pool puts the object somewhere else before it enables it again.
  void OnDisable() override { object->anchoredPosition -= std::exchange(moved_, Vec2(0)); }

  void Animate() override {
    const float end = std::max({moveKeys_.End(), scaleKeys_.End(), rotationKeys_.End(), opacityKeys_.End()});
    if (time_ >= end) return;
    time_ += Time::Delta();
    if (repeat_) time_ = std::fmod(time_, end);
    Show();
  }

 private:
  void Show() {
    if (scaleKeys_) object->scale = scaleKeys_.At(time_, ease_);
    if (rotationKeys_) object->rotation = rotationKeys_.At(time_, ease_);
    if (opacityKeys_) object->opacity = Clamp01(opacityKeys_.At(time_, ease_));
    if (!moveKeys_) return;
    const Vec2 offset = moveKeys_.At(time_, ease_);
    object->anchoredPosition += offset - std::exchange(moved_, offset);
  }

  /// From wherever the object is put; the other keys are the values themselves.
  Keys<Vec2> moveKeys_;
  Keys<Vec2> scaleKeys_;
  Keys<float> rotationKeys_;
  Keys<float> opacityKeys_;
  Ease ease_ = Ease::OutQuad;
  bool repeat_ = false;

  Vec2 moved_{0, 0};
  float time_ = 0;
};

MIRVO_COMPONENT(Keyframes);

}  // namespace mirvo
