/*
 * Looks up a skeleton's parts by name and lays a clip's keys over a joint's pose. Apply expects a
 * pose that already holds the set-up values; a failed lookup gives null or nullopt.
 */
#include "engine/skeleton/skeleton_data.h"

namespace mirvo {

float SkeletonTrack::End() const {
  return start + std::max({move.End(), scale.End(), rotate.End(), alpha.End(), color.End(), sprite.End()});
}

// Moves and turns add up, while scales and colours multiply, so several tracks can work on one
// joint. The sprite keys are left out here; Skeleton::AttachmentOf reads them.
void SkeletonTrack::Apply(float clipTime, JointPose& pose) const {
  const float time = clipTime - start;
  if (move) pose.position += move.At(time, ease);
  if (rotate) pose.rotation += rotate.At(time, ease);
  if (scale) pose.scale *= scale.At(time, ease);
  if (color) pose.color = pose.color * color.At(time, ease);
  if (alpha) pose.color.a *= Clamp01(alpha.At(time, ease));
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
  const std::optional<int> index = IndexOfNamed(skins, name);
  return index ? &skins[*index] : nullptr;
}

const SkeletonClip* SkeletonData::FindClip(std::string_view name) const {
  const std::optional<int> index = IndexOfNamed(clips, name);
  return index ? &clips[*index] : nullptr;
}

std::optional<int> SkeletonData::FindSlot(std::string_view name) const { return IndexOfNamed(slots, name); }

void ParseField(std::string_view text, const SkeletonData*& value) {
  value = text.empty() ? nullptr : &SkeletonData::Load(text);
}

}  // namespace mirvo
