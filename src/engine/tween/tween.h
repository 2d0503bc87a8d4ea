// Changes of a property over time. A tween runs from the moment it is made; `Tween` itself is only a weak handle, whose
// calls do nothing once the tween has ended.
//
//   Tween::Move(object, target, 0.3f).Ease(Ease::InSine).Delay(0.1f).OnComplete({this, &Candy::Land});
//   Tween::ScaleSteps(object, {{1.2f, 0.2f}, {1, 0.1f, Ease::OutCubic}});
//   co_await Tween::Fade(object, 0, 0.2f);
//
// The start value is read when the tween really begins: after its delay, or at its turn in a sequence. Of two tweens on
// one property the later wins. A tween goes on while its target is inactive and dies with it, without completion.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/path.h"

namespace mirvo {

class Image;

namespace detail {
class Timeline;
}

enum class Loop {
  Restart,
  Yoyo,         ///< Every second round runs backwards.
  Incremental,  ///< Each round goes as far again. Not for sequences and paths.
};

template <class T>
struct TweenStep {
  T to;
  float seconds{};
  std::optional<Ease> ease;
};

template <class T>
using TweenSteps = std::initializer_list<TweenStep<T>>;

class Tween {
 public:
  static constexpr int kEndless = -1;

  Tween() = default;

  /// In the world.
  static Tween Move(Ref<Object> object, Vec2 to, float seconds);
  static Tween MoveLocal(Ref<Object> object, Vec2 to, float seconds);
  static Tween MoveLocalX(Ref<Object> object, float to, float seconds);
  static Tween MoveLocalY(Ref<Object> object, float to, float seconds);
  static Tween MoveAnchored(Ref<Object> object, Vec2 to, float seconds);
  /// From where the object is through all the points. The ease applies to the whole way.
  static Tween MoveAlong(Ref<Object> object, std::vector<Vec2> points, float seconds, PathShape shape = {});
  static Tween MoveLocalAlong(Ref<Object> object, std::vector<Vec2> points, float seconds, PathShape shape = {});
  static Tween Scale(Ref<Object> object, Vec2 to, float seconds);
  static Tween Scale(Ref<Object> object, float to, float seconds);
  /// To that very angle, not by the shortest way: from 0 to 720 is two turns.
  static Tween Rotate(Ref<Object> object, float degrees, float seconds);
  /// The opacity of the object and everything below it.
  static Tween Fade(Ref<Object> object, float to, float seconds);
  /// The alpha of one graphic's colour.
  static Tween Fade(Ref<Graphic> graphic, float to, float seconds);
  static Tween Tint(Ref<Graphic> graphic, Color to, float seconds);
  static Tween Fill(Ref<Image> image, float to, float seconds);
  /// Hands a number to `set` every frame, for as long as `owner` lives.
  static Tween Value(Ref<Component> owner, float from, float to, float seconds, std::function<void(float)> set);

  // Sequences of one property.
  static Tween ScaleSteps(Ref<Object> object, TweenSteps<float> steps);
  static Tween ScaleSteps(Ref<Object> object, TweenSteps<Vec2> steps);
  static Tween RotateSteps(Ref<Object> object, TweenSteps<float> steps);
  static Tween MoveLocalSteps(Ref<Object> object, TweenSteps<Vec2> steps);
  static Tween MoveLocalYSteps(Ref<Object> object, TweenSteps<float> steps);
  static Tween MoveAnchoredSteps(Ref<Object> object, TweenSteps<Vec2> steps);

  /// An empty sequence. Any other tween may be appended to just as well.
  static Tween Sequence();
  /// Takes over a tween that was just made, with its ease, delay and completion, to play after all that is here.
  /// Its own handle ends. Throws for a tween that loops.
  Tween Append(Tween next) const;
  /// The same, to begin together with what was appended last.
  Tween Join(Tween other) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(Callback<> callback) const;

  /// Out-quad unless set. In a sequence it holds for the steps that name none.
  Tween Ease(mirvo::Ease ease) const;
  /// Before the first round only.
  Tween Delay(float seconds) const;
  Tween Loops(int rounds, Loop loop = Loop::Restart) const;
  /// Ignores the time scale.
  Tween RealTime() const;
  /// Never called at once: even a tween of no duration completes in the frame's tween step.
  Tween OnComplete(Callback<> callback) const;

  bool IsRunning() const;
  /// Stops where it is, without completion.
  void Kill() const;
  /// Kills every tween and sequence that touches the object or one of its components; not those of its children.
  static void Kill(Ref<Object> object);
  /// Until the tween has completed or died.
  Wait operator co_await() const;

  /// For the engine, which makes the timelines.
  explicit Tween(Ref<detail::Timeline> timeline) : timeline_(timeline) {}

 private:
  template <class Change>
  Tween With(Change change) const;

  Ref<detail::Timeline> timeline_;
};

}  // namespace mirvo
