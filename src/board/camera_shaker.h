// Shakes a camera. A shaker sums the smooth noise of its running shakes into its object's local position and rotation,
// so the camera needs a parent to rest in. Shakers are found by their tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace mirvo {

class CameraShakeInstance {
 public:
  /// How far the camera moves along each axis, and how many degrees it turns, for one unit of noise.
  Vec2 PositionInfluence{0, 0};
  float RotationInfluence = 0;

  CameraShakeInstance(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

  /// Moves on in time. Answers the noise for x, y and the rotation.
  Vec3 UpdateShake(float deltaTime);
  bool IsInactive() const { return !sustain_ && fade_ <= 0; }

 private:
  float magnitude_;
  float roughness_;
  float fadeInTime_;
  float fadeOutTime_;
  /// Still fading in.
  bool sustain_;
  float fade_;
  /// The position in the noise.
  float tick_;
};

class CameraShaker : public Component {
 public:
  Vec2 DefaultPosInfluence{0.15f, 0.15f};
  float DefaultRotInfluence = 1;
  /// By default the object's name.
  std::string cameraTag;

  /// The answer is good until the next shake or frame.
  CameraShakeInstance& ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);

  void Describe(Schema& schema) override;

 private:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  std::vector<CameraShakeInstance> cameraShakeInstances_;
};

class CameraShakerManager {
 public:
  /// The first shaker of a tag keeps it.
  static void AddCameraShaker(const std::string& tag, Ref<CameraShaker> shaker);
  static void RemoveCameraShaker(const std::string& tag);
  /// Logs an error when there is none.
  static Ref<CameraShaker> GetCameraShaker(std::string_view tag);
};

/// A plain jitter for any object, driven by a timer; one at a time.
class CameraTool {
 public:
  static void shake(Ref<Object> ts, float intensity, float time);
};

}  // namespace mirvo
