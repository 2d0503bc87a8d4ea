// The properties that tweens change, and the functions of `Tween` that start them.
#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/tween/timeline.h"

namespace mirvo {
namespace {

using detail::Motion;
using detail::Timeline;
using detail::Timelines;

// How to read and write one property. Plain function pointers suffice because the lambdas below
// capture nothing, which also lets the properties be compile-time constants.
template <class Target, class T>
struct Property {
  T (*get)(const Target&);
  void (*set)(Target&, T);
};

// For a property that is a plain member. The member is a template argument, so neither lambda
// needs a capture.
template <class Target, class T, auto member>
constexpr Property<Target, T> kField{[](const Target& target) { return target.*member; },
                                     [](Target& target, T value) { target.*member = value; }};

// One axis of the local position, changed by the difference: at 100, a value of 130 adds 30 to
// `anchoredPosition`. The other axis is left alone, so tweens of x and y can run side by side.
template <int axis>
constexpr Property<Object, float> kLocalAxis{
    [](const Object& object) { return object.LocalPosition()[axis]; },
    [](Object& object, float value) { object.anchoredPosition[axis] += value - object.LocalPosition()[axis]; }};

constexpr Property<Object, Vec2> kPosition{[](const Object& object) { return object.Position(); },
                                           [](Object& object, Vec2 value) { object.SetPosition(value); }};
constexpr Property<Object, Vec2> kLocalPosition{[](const Object& object) { return object.LocalPosition(); },
                                                [](Object& object, Vec2 value) { object.SetLocalPosition(value); }};
// Writes the alpha alone, so the other channels may change meanwhile.
constexpr Property<Graphic, float> kAlpha{[](const Graphic& graphic) { return graphic.color.a; },
                                          [](Graphic& graphic, float value) { graphic.color.a = value; }};
constexpr auto kAnchoredPosition = kField<Object, Vec2, &Object::anchoredPosition>;
constexpr auto kScale = kField<Object, Vec2, &Object::scale>;
constexpr auto kRotation = kField<Object, float, &Object::rotation>;
constexpr auto kOpacity = kField<Object, float, &Object::opacity>;
constexpr auto kColor = kField<Graphic, Color, &Graphic::color>;
constexpr auto kFill = kField<Image, float, &Image::fillAmount>;

/// Ends on `to` exactly, which the arithmetic alone would not.
template <class T>
T Between(T from, T to, float way) {
  return way == 1 ? to : Lerp(from, to, way);
}

LifeId ObjectOf(const Object& object) { return object.Life(); }
LifeId ObjectOf(const Component& component) { return component.object.Life(); }

// Fills in the two ids that the timeline goes by: the loss of `target` ends it, and `object` is
// what a kill is matched against. For a component the two differ, so a kill of its object finds it
// too. The subject is dereferenced here and must be alive.
template <class Target>
class MotionOf : public Motion {
 protected:
  explicit MotionOf(Ref<Target> subject) : subject_(subject) {
    target = subject.Life();
    object = ObjectOf(*subject);
  }

  Ref<Target> subject_;
};

// `from_` is read once, at `Begin`, and serves all later rounds, so a restart returns to the first
// start value and not to wherever the subject is by then.
template <class Target, class T>
class PropertyMotion final : public MotionOf<Target> {
 public:
  PropertyMotion(Ref<Target> subject, Property<Target, T> property, T to)
      : MotionOf<Target>(subject), property_(property), to_(to) {}

  void Begin() override { from_ = property_.get(*this->subject_); }
  // Incremental rounds pass ways above 1: from 10 to 15, the second round ends at a way of 2,
  // which is 20.
  void Apply(float way) override { property_.set(*this->subject_, Between(from_, to_, way)); }

 private:
  Property<Target, T> property_;
  T from_{};
  T to_;
};

// Keeps the points until `Begin`, because the path starts where the subject is at that moment.
// `Path::At` holds the fraction between 0 and 1, so an ease that overshoots stops at the ends
// here.
class PathMotion final : public MotionOf<Object> {
 public:
  PathMotion(Ref<Object> subject, Property<Object, Vec2> property, std::vector<Vec2> points, PathShape shape)
      : MotionOf(subject), property_(property), points_(std::move(points)), shape_(shape) {}

  void Begin() override { path_.emplace(property_.get(*subject_), points_, shape_); }
  void Apply(float way) override { property_.set(*subject_, path_->At(way)); }

 private:
  Property<Object, Vec2> property_;
  std::vector<Vec2> points_;
  PathShape shape_;
  // Empty until `Begin`, which the timeline calls before the first `Apply`.
  std::optional<Path> path_;
};

// Needs no `Begin`, as the start value is given. The owner itself is not changed; it only lends
// its life, so that the timeline ends when the owner is gone.
class ValueMotion final : public MotionOf<Component> {
 public:
  ValueMotion(Ref<Component> owner, float from, float to, std::function<void(float)> set)
      : MotionOf(owner), from_(from), to_(to), set_(std::move(set)) {}

  void Apply(float way) override { set_(Between(from_, to_, way)); }

 private:
  float from_;
  float to_;
  std::function<void(float)> set_;
};

// `Timelines` owns the new timeline and the returned handle only refers to it. Nothing is applied
// until a later `Timelines::Advance`, so the caller can still set ease, delay and loops.
Tween Start(std::unique_ptr<Motion> motion, float seconds) {
  Timeline& timeline = Timelines::Get().Add();
  timeline.Append(std::move(motion), seconds);
  return Tween(&timeline);
}

template <class Target, class T>
Tween Start(Ref<Target> target, Property<Target, T> property, T to, float seconds) {
  return Start(std::make_unique<PropertyMotion<Target, T>>(target, property, to), seconds);
}

// Lays one step after another. Each reads its start value at its turn and so goes on from where
// the one before it ended. An empty list makes a timeline of no length, which completes in its
// first advance.
template <class T, class Given>
Tween Start(Ref<Object> object, Property<Object, T> property, TweenSteps<Given> steps) {
  Timeline& timeline = Timelines::Get().Add();
  for (const TweenStep<Given>& step : steps) {
    // `Given` may be simpler than the property: a step to 1.2 for a `Vec2` scale becomes 1.2 on
    // both axes.
    timeline.Append(std::make_unique<PropertyMotion<Object, T>>(object, property, static_cast<T>(step.to)),
                    step.seconds, step.ease);
  }
  return Tween(&timeline);
}

}  // namespace

Tween Tween::Move(Ref<Object> object, Vec2 to, float seconds) { return Start(object, kPosition, to, seconds); }
Tween Tween::MoveLocal(Ref<Object> object, Vec2 to, float seconds) {
  return Start(object, kLocalPosition, to, seconds);
}
Tween Tween::MoveLocalX(Ref<Object> object, float to, float seconds) {
  return Start(object, kLocalAxis<0>, to, seconds);
}
Tween Tween::MoveLocalY(Ref<Object> object, float to, float seconds) {
  return Start(object, kLocalAxis<1>, to, seconds);
}

Tween Tween::MoveAnchored(Ref<Object> object, Vec2 to, float seconds) {
  return Start(object, kAnchoredPosition, to, seconds);
}

Tween Tween::MoveAlong(Ref<Object> object, std::vector<Vec2> points, float seconds, PathShape shape) {
  return Start(std::make_unique<PathMotion>(object, kPosition, std::move(points), shape), seconds);
}

Tween Tween::MoveLocalAlong(Ref<Object> object, std::vector<Vec2> points, float seconds, PathShape shape) {
  return Start(std::make_unique<PathMotion>(object, kLocalPosition, std::move(points), shape), seconds);
}

Tween Tween::Scale(Ref<Object> object, Vec2 to, float seconds) { return Start(object, kScale, to, seconds); }
Tween Tween::Scale(Ref<Object> object, float to, float seconds) { return Scale(object, Vec2(to), seconds); }
Tween Tween::Rotate(Ref<Object> object, float degrees, float seconds) {
  return Start(object, kRotation, degrees, seconds);
}
Tween Tween::Fade(Ref<Object> object, float to, float seconds) { return Start(object, kOpacity, to, seconds); }
Tween Tween::Fade(Ref<Graphic> graphic, float to, float seconds) { return Start(graphic, kAlpha, to, seconds); }
// Writes the whole colour, alpha included. Beside a separate `Fade` of the same graphic the newer
// tween wins the alpha, since timelines advance oldest first.
Tween Tween::Tint(Ref<Graphic> graphic, Color to, float seconds) { return Start(graphic, kColor, to, seconds); }
Tween Tween::Fill(Ref<Image> image, float to, float seconds) { return Start(image, kFill, to, seconds); }

Tween Tween::Value(Ref<Component> owner, float from, float to, float seconds, std::function<void(float)> set) {
  return Start(std::make_unique<ValueMotion>(owner, from, to, std::move(set)), seconds);
}

Tween Tween::ScaleSteps(Ref<Object> object, TweenSteps<float> steps) { return Start(object, kScale, steps); }
Tween Tween::ScaleSteps(Ref<Object> object, TweenSteps<Vec2> steps) { return Start(object, kScale, steps); }
Tween Tween::RotateSteps(Ref<Object> object, TweenSteps<float> steps) { return Start(object, kRotation, steps); }
Tween Tween::MoveLocalSteps(Ref<Object> object, TweenSteps<Vec2> steps) { return Start(object, kLocalPosition, steps); }
// Leaves x alone, so it can run beside a `MoveLocalX`.
Tween Tween::MoveLocalYSteps(Ref<Object> object, TweenSteps<float> steps) {
  return Start(object, kLocalAxis<1>, steps);
}

Tween Tween::MoveAnchoredSteps(Ref<Object> object, TweenSteps<Vec2> steps) {
  return Start(object, kAnchoredPosition, steps);
}

}  // namespace mirvo
