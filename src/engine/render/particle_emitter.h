// Bursts and streams of small pictures, measured in reference pixels and game seconds. Nothing is simulated: where a
// particle is follows from the emitter's seed and the particle's age, and is worked out only when it is drawn.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/graphic.h"

namespace mirvo {

class Random;

/// A number that each particle draws for itself: "a..b" in a template, or one number for all.
struct Range {
  float min = 0;
  float max = 0;
};

void ParseField(std::string_view text, Range& value);

/// Where particles are born: `Circle` anywhere in the ellipse of the emitter's `area`, `Ring` on its rim, `Line`
/// along its width.
MIRVO_ENUM(EmitterShape, Point, Circle, Ring, Box, Line);

class ParticleEmitter : public Graphic {
 public:
  // When.
  /// Born together at the start, and again with every loop.
  int count = 0;
  /// Born in each second of the duration.
  float rate = 0;
  float duration = 1;
  float delay = 0;
  bool loop = false;
  /// Begins as if it had been playing for a particle's life already.
  bool prewarm = false;
  /// Starts afresh whenever it is enabled, as an effect that comes out of a pool must.
  bool playOnEnable = true;
  Range life{1, 1};

  // Where.
  EmitterShape shape = EmitterShape::Point;
  Vec2 area{0, 0};
  Vec2 offset{0, 0};
  /// Particles stay where they were born when the emitter moves on, and so form a trail.
  bool worldSpace = false;

  // Motion.
  Range speed;
  /// Without one, particles fly away from the middle.
  std::optional<float> direction;
  /// The full angle over which directions scatter.
  float spread = 0;
  /// Pulls down; a negative one lifts.
  float gravity = 0;
  /// How fast speed is lost: a particle gets no further than speed / drag by itself.
  float drag = 0;
  /// The share of the way to the middle that a particle is drawn in over its life.
  float inward = 0;
  Range angle;
  /// Degrees a second.
  Range spin;
  /// Turns a second about the particle's own horizontal, as falling paper makes.
  Range flutter;
  /// Above 0, a particle points the way it flies and is longer by what it travels in this many seconds.
  float stretch = 0;

  // Looks. The keys of a curve are spread evenly over a particle's life.
  /// When set, it takes the place of `sprites`.
  Sprite sprite;
  /// Each particle picks one of each.
  std::vector<Sprite> sprites;
  std::vector<Color> colors;
  /// The width; the height keeps the picture's shape.
  Range startSize{32, 32};
  std::vector<float> sizeOverLife;
  std::vector<float> alphaOverLife;
  std::vector<Color> colorOverLife;

  /// Starts afresh; the particles of before vanish.
  void Play();
  /// Ends the births; the living particles live on.
  void Stop();
  /// Whether a particle may be alive or yet to come.
  bool IsPlaying() const;

  void Draw(Painter& painter) override;
  void Describe(Schema& schema) override;
  void Validate() const override;

 private:
  struct Footprint {
    double time;
    Vec2 position;
  };

  struct Motion {
    Vec2 position;
    Vec2 velocity;
  };

  void OnEnable() override;
  void LateUpdate() override;

  /// These count seconds from the first birth.
  double Elapsed(double time) const;
  double LastBirth() const;

  void DrawParticle(Painter& painter, std::uint64_t number, float age, const Affine& fromWorld) const;
  Vec2 Birthplace(Random& random, Vec2 outward) const;
  Motion Fly(Random& random, float turn, float age, float lifetime) const;
  Vec2 WorldPositionAt(double time) const;

  std::uint64_t seed_ = 0;
  std::optional<double> playedAt_;
  double stoppedAt_ = std::numeric_limits<double>::infinity();
  /// Where a `worldSpace` emitter has been during the last life, oldest first.
  std::vector<Footprint> path_;
};

}  // namespace mirvo
