// A beam from a colour bomb to one of its targets. It widens while its head travels, sets the target shaking, and then
// thins away and destroys itself.
#pragma once

#include "engine/scene/object.h"

namespace mirvo {

class Candy;
class LineRenderer;

class LineAnim : public Component {
 public:
  void Init(Ref<Candy> start, Ref<Candy> target, float time);

  void Describe(Schema& schema) override;

 protected:
  using HitEffect = void (*)(Ref<Object> parent);
  virtual HitEffect Hit() const;

 private:
  /// An item, for as long as it has not gone back to its pool.
  struct End {
    Ref<Candy> item;
    int serial = 0;

    bool IsThere() const;
  };

  void Update() override;

  Ref<LineRenderer> line;
  /// The head.
  Ref<Object> obj;
  End start_, target_;
  double scaleTime = 0;
  float moveTime = 0;
  float Width = 0;
  float nowWidth = 0;
};

/// The magic ball's beam.
class MQLineAnim final : public LineAnim {
  HitEffect Hit() const override;
};

}  // namespace mirvo
