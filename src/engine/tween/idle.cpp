// Keeps a decoration gently moving. It adds to the object's place, so layouts and code may still move the object.
// Only templates use it:
//
//   <Image sprite="UI/glow" script="Idle" spin="30" pulse="0.05" period="2"/>
#include "engine/core/time.h"
#include "engine/scene/schema.h"

namespace mirvo {

class Idle : public Component {
 public:
  void Describe(Schema& schema) override {
    MIRVO_FIELDS(spin_, drift_, wrapAt_, bob_, sway_, pulse_, period_, phase_, wave_);
  }

  void Validate() const override {
    if (period_ <= 0) throw std::invalid_argument("period must be above 0");
    if (std::abs(pulse_) >= 1) throw std::invalid_argument("pulse must be below 1");
  }

 protected:
  void Animate() override {
    const float delta = Time::Delta();
    phase_ = std::fmod(phase_ + delta / period_, 1.0f);
    const float before = std::exchange(wave_, std::sin(Radians(360 * phase_)));

    Object& self = *object;
    self.anchoredPosition += drift_ * delta + bob_ * (wave_ - before);
    self.rotation = std::fmod(self.rotation + spin_ * delta + sway_ * (wave_ - before), 360.0f);
    self.scale *= (1 + pulse_ * wave_) / (1 + pulse_ * before);
    for (const int axis : {0, 1}) {
      if (wrapAt_[axis] > 0)
        self.anchoredPosition[axis] = std::remainder(self.anchoredPosition[axis], 2 * wrapAt_[axis]);
    }
  }

 private:
  // Steady, per second.
  float spin_ = 0;
  Vec2 drift_{0, 0};
  /// This far from its anchor, the object comes back in on the other side. 0 is never.
  Vec2 wrapAt_{0, 0};

  // To and fro, by this much each way.
  Vec2 bob_{0, 0};
  float sway_ = 0;
  float pulse_ = 0;
  float period_ = 2;
  /// A fraction of the period.
  float phase_ = 0;
  /// The swing, from -1 to 1, that the object's place holds now.
  float wave_ = 0;
};

MIRVO_COMPONENT(Idle);

}  // namespace mirvo
