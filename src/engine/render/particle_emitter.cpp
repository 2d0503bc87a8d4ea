/*
 * Draws particles without storing any: each frame works out which births may still be alive and
 * computes every particle from the seed, its number and its age. `Play` sets the seed and the
 * clock, and `Stop` only ends the births. For emitters in world space, `LateUpdate` notes where
 * the object has been, so that a particle stays where it was born. Whatever a particle rolls must
 * therefore come out the same in each frame.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/painter.h"
#include "engine/scene/schema.h"

namespace mirvo {
namespace {

float Roll(Random& random, Range range) { return random.Float(range.min, range.max); }

/// A fraction of a turn for each particle. Steps of the golden ratio spread any number of them evenly, where chance
/// would leave a small burst lopsided.
float EvenTurn(std::uint64_t seed, std::uint64_t index) {
  return static_cast<float>(std::fmod(Random(seed).Float() + static_cast<double>(index) * std::numbers::phi, 1.0));
}

template <class T>
T Sample(const std::vector<T>& keys, float progress, const T& withoutKeys) {
  if (keys.empty()) return withoutKeys;
  // Keys are spaced evenly over the life. With three keys a progress of 0.75 gives place 1.5,
  // halfway from the second to the third. At progress 1 there is no next key, so the last is
  // blended with itself.
  const float place = progress * static_cast<float>(keys.size() - 1);
  const auto index = static_cast<std::size_t>(place);
  return Lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], place - static_cast<float>(index));
}

/// Visits the beats 0, `interval`, 2 x `interval`... that lie between two moments, with their numbers.
template <class Visit>
void ForEachBeat(double interval, double from, double to, Visit visit) {
  // Both ends count: an interval of 0.5 between 1.2 and 2 visits beats 3 and 4. The interval must
  // be above 0, and an end below 0 visits nothing.
  for (double beat = std::ceil(std::max(from, 0.0) / interval); beat * interval <= to; ++beat) {
    visit(static_cast<std::uint64_t>(beat), beat * interval);
  }
}

}  // namespace

void ParseField(std::string_view text, Range& value) {
  constexpr std::string_view kDots = "..";
  const std::size_t dots = text.find(kDots);
  // "2..5" gives 2 and 5. Without dots both calls read the whole text, so "3" is the range from 3
  // to 3.
  ParseField(text.substr(0, dots), value.min);
  ParseField(dots == std::string_view::npos ? text : text.substr(dots + kDots.size()), value.max);
  if (value.max < value.min) ThrowBadField(text, "a range from low to high");
}

MIRVO_COMPONENT(ParticleEmitter);

void ParticleEmitter::Describe(Schema& schema) {
  Graphic::Describe(schema);
  MIRVO_FIELDS(count, rate, duration, delay, loop, prewarm, playOnEnable, life, shape, area, offset, worldSpace);
  MIRVO_FIELDS(speed, direction, spread, gravity, drag, inward, angle, spin, flutter, stretch);
  MIRVO_FIELDS(sprite, sprites, colors, startSize, sizeOverLife, alphaOverLife, colorOverLife);
}

void ParticleEmitter::Validate() const {
  // The duration is the interval between bursts and a lifetime divides the age, so neither may be
  // 0.
  if (duration <= 0 || life.min <= 0) throw std::invalid_argument("An emitter's duration and life must be above 0");
}

// Playing again drops the particles still in flight, since they all follow from the seed and time
// replaced here.
void ParticleEmitter::Play() {
  seed_ = Random::Decoration().Next();
  playedAt_ = Time::Now();
  stoppedAt_ = std::numeric_limits<double>::infinity();
  path_.clear();
}

// A second call keeps the earlier moment, so it can't bring back births already cut off.
void ParticleEmitter::Stop() { stoppedAt_ = std::min(stoppedAt_, Time::Now()); }

// The emitter plays on until the last particle born could have reached the longest life. A loop
// that isn't stopped has an infinite last birth and never ends.
bool ParticleEmitter::IsPlaying() const { return playedAt_ && Elapsed(Time::Now()) < LastBirth() + life.max; }

void ParticleEmitter::OnEnable() {
  playedAt_.reset();
  if (playOnEnable) Play();
}

void ParticleEmitter::LateUpdate() {
  // Only a trail has anything to note; every other emitter leaves the frame's list here.
  if (!worldSpace) return Component::LateUpdate();
  // One footprint at least as old as the longest life is kept where there is one, so that the
  // oldest particle's birthplace lies between two notes.
  path_.push_back({Time::Now(), object->Position()});
  while (path_.size() > 1 && path_[1].time <= Time::Now() - life.max) path_.erase(path_.begin());
}

// Needs a played emitter. Played at 10 with a delay of 0.5, it gives 1.5 at time 12, and a prewarm
// with lives up to 2 makes that 3.5. It is negative while the delay runs.
double ParticleEmitter::Elapsed(double time) const { return time - *playedAt_ - delay + (prewarm ? life.max : 0); }

double ParticleEmitter::LastBirth() const {
  // Without a loop or a rate only the burst at 0 remains. A stop within the delay gives a negative
  // time, so nothing is born.
  return loop ? Elapsed(stoppedAt_) : std::min<double>(Elapsed(stoppedAt_), rate > 0 ? duration : 0);
}

void ParticleEmitter::Draw(Painter& painter) {
  if (!IsPlaying() || (!sprite && sprites.empty())) return;
  const Affine fromWorld = worldSpace ? object->LocalToWorld().Inverse() : Affine{};
  const double now = Elapsed(Time::Now());
  // Births older than the longest life are left out of both visits below. Without a loop the
  // bursts end at 0, which leaves the first one alone.
  const double newest = std::min(now, LastBirth());
  // Particles of a burst have the even numbers, those of the stream the odd ones.
  ForEachBeat(duration, now - life.max, loop ? newest : std::min(newest, 0.0), [&](std::uint64_t burst, double birth) {
    for (int index = 0; index < count; ++index) {
      DrawParticle(painter, 2 * (burst * count + index), static_cast<float>(now - birth), fromWorld);
    }
  });
  if (rate <= 0) return;
  ForEachBeat(1.0 / rate, now - life.max, newest, [&](std::uint64_t number, double birth) {
    DrawParticle(painter, 2 * number + 1, static_cast<float>(now - birth), fromWorld);
  });
}

void ParticleEmitter::DrawParticle(Painter& painter, std::uint64_t number, float age, const Affine& fromWorld) const {
  // The same seed and number repeat the same rolls, so their order matters: a roll added or moved
  // changes all that follow it.
  Random random(Random(seed_ + number).Next());
  const float lifetime = Roll(random, life);
  if (age >= lifetime) return;
  const float progress = age / lifetime;
  // Halving the number gives the place within the burst particles or within the stream, so each
  // kind is spread evenly by itself.
  const auto [position, velocity] = Fly(random, EvenTurn(seed_, number / 2), age, lifetime);

  Color tint = (colors.empty() ? Color{} : random.Pick(colors)) * Sample(colorOverLife, progress, Color{});
  tint.a *= Sample(alphaOverLife, progress, 1.0f);
  float rotation = Roll(random, angle);
  rotation += Roll(random, spin) * age;
  const float width = Roll(random, startSize) * Sample(sizeOverLife, progress, 1.0f);
  const float turns = Roll(random, flutter) * age;
  const Sprite picture = sprite ? sprite : random.Pick(sprites);

  // Flutter narrows the height as if the picture turned over: at half a turn the cosine is -1 and
  // it is upside down.
  Vec2 size{width, width * std::cos(Radians(360 * turns))};
  if (stretch > 0) {
    // A stretched particle points along its flight, in place of its own angle and spin.
    rotation = AngleOf(velocity);
    size.x += Length(velocity) * stretch;
  }
  const Vec2 origin = worldSpace ? fromWorld.Point(WorldPositionAt(Time::Now() - age)) : Vec2{0, 0};
  const Affine place =
      Affine::From(origin + (offset + position) * painter.PixelSize(), rotation, size / picture->size.x);
  painter.Quad(picture, painter.NativeRect(picture), tint, place);
}

Vec2 ParticleEmitter::Birthplace(Random& random, Vec2 outward) const {
  const Vec2 inBox{random.Float(-0.5f, 0.5f), random.Float(-0.5f, 0.5f)};
  switch (shape) {
    // The root spreads particles evenly over the disc, where a plain roll would crowd the middle:
    // 0.25 lands at half the radius.
    case EmitterShape::Circle: return outward * area * 0.5f * std::sqrt(random.Float());
    case EmitterShape::Ring: return outward * area * 0.5f;
    case EmitterShape::Box: return inBox * area;
    case EmitterShape::Line: return {inBox.x * area.x, 0};
    case EmitterShape::Point: break;
  }
  return {0, 0};
}

ParticleEmitter::Motion ParticleEmitter::Fly(Random& random, float turn, float age, float lifetime) const {
  const float around = 360 * turn;
  const Vec2 start = Birthplace(random, Direction(around));
  // A particle born in the very middle has no way outwards, so its even turn supplies one.
  const float away = start == Vec2{0, 0} ? around : AngleOf(start);
  // With a direction of 90 and a spread of 60, a turn of 0.25 heads for 75.
  const float heading = direction.value_or(away) + spread * (direction ? turn - 0.5f : random.Float(-0.5f, 0.5f));
  const Vec2 launch = Direction(heading) * Roll(random, speed);
  const Vec2 pull{0, -gravity};

  // The solution of v' = pull - drag * v: `coast` is the integral of `kept`, and `fall` that of `coast`.
  const float kept = std::exp(-drag * age);
  // Without drag the division would be by 0, so the plain formulas for constant pull take over.
  const float coast = drag > 0 ? (1 - kept) / drag : age;
  const float fall = drag > 0 ? (age - coast) / drag : age * age / 2;
  const Vec2 position = start + launch * coast + pull * fall;
  const Vec2 velocity = launch * kept + pull * coast;

  // The way in begins slowly and ends fast.
  const float progress = age / lifetime;
  // Full `inward` leaves 0.75 of the way out at half the life and 0 at its end.
  const float left = 1 - inward * progress * progress;
  // The velocity is the derivative of the shrunken position, so a stretched particle also points
  // along its way in.
  return {position * left, velocity * left - position * (2 * inward * progress / lifetime)};
}

Vec2 ParticleEmitter::WorldPositionAt(double time) const {
  // The search relies on footprints in order of time, as `LateUpdate` appends them.
  const auto after = std::ranges::upper_bound(path_, time, {}, &Footprint::time);
  // Also covers a path with no footprints yet.
  if (after == path_.end()) return object->Position();
  if (after == path_.begin()) return after->position;
  const Footprint& before = after[-1];
  // `before` is not later than `time` and `after` is, so the divisor is above 0.
  return Lerp(before.position, after->position, static_cast<float>((time - before.time) / (after->time - before.time)));
}

}  // namespace mirvo
