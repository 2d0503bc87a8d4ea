/*
 * Shakes things in two separate ways. A CameraShaker enters itself in the registry under its tag
 * when it wakes, where GetCameraShaker finds it; ShakeOnce adds a shake, and LateUpdate advances
 * the running ones, sums them and drops those that have faded out. CameraTool::shake instead
 * throws one object about its resting place on a timer, through the single Jitter record, so a new
 * jitter ends the one before.
 */
#include "board/camera_shaker.h"

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/string_map.h"
#include "engine/core/time.h"
#include "engine/scene/schema.h"
#include "framework/events/timer.h"

namespace mirvo {
namespace {

/// A shake starts at a whole number this far either side of 0 in the noise.
constexpr int kNoiseStartRange = 100;

/// Smooth gradient noise from -0.5 to 0.5. It is 0 at whole numbers, so a shake begins without a jump.
float Noise(float position, std::uint64_t channel) {
  const auto slopeAt = [channel](float knot) {
    // The knot and the channel are the seed, so a knot has the same slope from both sides and the
    // noise joins up there.
    return Random(static_cast<std::uint64_t>(static_cast<std::int64_t>(knot)) ^ channel << 32).Float(-1, 1);
  };
  const float knot = std::floor(position);
  const float t = position - knot;
  // Halfway between slopes of 1 and -1 both terms are 0.5, which gives the peak of 0.5.
  return Lerp(slopeAt(knot) * t, slopeAt(knot + 1) * (t - 1), t * t * (3 - 2 * t));
}

struct ShakerRegistry {
  StringMap<Ref<CameraShaker>> dicData;
};

constexpr float kJitterInterval = 0.01f;
constexpr float kJitterDecay = 0.2f;

struct Jitter {
  Ref<Object> target;
  Vec2 rest{0, 0};
  float intensity = 0;
  float decay = 0;
  float timeLeft = 0;
  Ref<TimerEvent> timer;

  void Tick() {
    if (!target || timeLeft < 0) return Stop();
    Random& random = Random::Decoration();
    const Vec2 direction = Direction(random.Float(0, 360));
    // The square root spreads the points evenly over the disc; without it they would crowd at the
    // centre.
    target->SetPosition(rest + direction * std::sqrt(random.Float()) * intensity);
    intensity -= decay;
    timeLeft -= kJitterInterval;
  }

  void Stop() {
    if (target) target->SetPosition(rest);
    if (timer) Timer::DestroyTimer(timer);
    *this = {};
  }
};

}  // namespace

// Without a fade-in the shake starts at full strength and fades from its first update. The
// initialiser of fade_ reads sustain_, so sustain_ must stay declared before it.
CameraShakeInstance::CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime)
    : magnitude_(magnitude),
      roughness_(roughness),
      fadeInTime_(fadeInTime),
      fadeOutTime_(fadeOutTime),
      sustain_(fadeInTime > 0),
      fade_(sustain_ ? 0 : 1),
      tick_(static_cast<float>(Random::Decoration().Int(-kNoiseStartRange, kNoiseStartRange))) {}

Vec3 CameraShakeInstance::UpdateShake(float deltaTime) {
  if (sustain_) {
    fade_ = Clamp01(fade_ + deltaTime / fadeInTime_);
    sustain_ = fade_ < 1;
  } else {
    // A fade-out time of 0 ends the shake at once, without a division by it.
    fade_ = fadeOutTime_ > 0 ? Clamp01(fade_ - deltaTime / fadeOutTime_) : 0;
  }
  tick_ += deltaTime * roughness_ * (sustain_ ? 1 : fade_);
  return Vec3{Noise(tick_, 0), Noise(tick_, 1), Noise(tick_, 2)} * magnitude_ * fade_;
}

MIRVO_COMPONENT(CameraShaker);

void CameraShaker::Describe(Schema& schema) { MIRVO_FIELDS(DefaultPosInfluence, DefaultRotInfluence, cameraTag); }

CameraShakeInstance& CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  CameraShakeInstance& shake = cameraShakeInstances_.emplace_back(magnitude, roughness, fadeInTime, fadeOutTime);
  shake.PositionInfluence = DefaultPosInfluence;
  shake.RotationInfluence = DefaultRotInfluence;
  return shake;
}

void CameraShaker::Awake() {
  // OnDestroy finds the entry by this tag, so it must not change afterwards.
  if (cameraTag.empty()) cameraTag = object->name;
  CameraShakerManager::AddCameraShaker(cameraTag, this);
}

void CameraShaker::LateUpdate() {
  std::erase_if(cameraShakeInstances_, [](const CameraShakeInstance& shake) { return shake.IsInactive(); });
  Vec2 position{0, 0};
  float rotation = 0;
  for (CameraShakeInstance& shake : cameraShakeInstances_) {
    const Vec3 noise = shake.UpdateShake(Time::Delta());
    position += Vec2{noise.x, noise.y} * shake.PositionInfluence;
    rotation += noise.z * shake.RotationInfluence;
  }
  // Set outright even when no shake runs, which brings the object back to 0; an offset from
  // elsewhere would be lost here.
  object->SetLocalPosition(position);
  object->rotation = rotation;
}

void CameraShaker::OnDestroy() {
  // One that was refused its tag must not take the entry of the shaker that has it.
  if (PerRun<ShakerRegistry>().dicData[cameraTag] == this) CameraShakerManager::RemoveCameraShaker(cameraTag);
}

void CameraShakerManager::AddCameraShaker(const std::string& tag, Ref<CameraShaker> shaker) {
  Ref<CameraShaker>& entry = PerRun<ShakerRegistry>().dicData[tag];
  // The lookup makes an empty entry for a new tag, and an empty one is free to take.
  if (entry) {
    Logger::Error("有重复的CameraShake tag ：{} gameObject :{}", tag, shaker->object->name);
    return;
  }
  entry = shaker;
}

void CameraShakerManager::RemoveCameraShaker(const std::string& tag) { PerRun<ShakerRegistry>().dicData.erase(tag); }

Ref<CameraShaker> CameraShakerManager::GetCameraShaker(std::string_view tag) {
  const auto& shakers = PerRun<ShakerRegistry>().dicData;
  const auto found = shakers.find(tag);
  if (found != shakers.end() && found->second) return found->second;
  Logger::Error("未找到GetCameraShake tag：{}", tag);
  return {};
}

void CameraTool::shake(Ref<Object> ts, float intensity, float time) {
  auto& jitter = PerRun<Jitter>();
  // Must come before the position is read: an object still jittering would otherwise take its
  // displaced position as its rest.
  jitter.Stop();
  const float duration = intensity * time;
  if (duration <= 0) return;
  // Intensity 2 and time 0.5 last 1 second and lose 0.01 / 1 * 0.2 = 0.002 a tick, about 0.2 over
  // the whole run.
  jitter = {ts, ts->Position(), intensity, kJitterInterval / duration * kJitterDecay, duration, {}};
  jitter.timer = Timer::CallBackOfIntervalTimer(kJitterInterval, [] { PerRun<Jitter>().Tick(); });
}

}  // namespace mirvo
