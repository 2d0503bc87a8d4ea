// How a `Skeleton` turns its clip and time into sprites.
#include "engine/core/per_run.h"
#include "engine/render/painter.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace mirvo {
namespace {

/// A joint in the object's space.
struct PlacedJoint {
  Affine transform;
  Color color;
};

/// Shared by all skeletons, so that drawing allocates nothing.
struct Scratch {
  std::vector<JointPose> poses, previousPoses;
  std::vector<PlacedJoint> placed;
};

// A weight of 0 keeps the pose and 1 gives the other.
void Mix(JointPose& pose, const JointPose& other, float weight) {
  pose.position = Lerp(pose.position, other.position, weight);
  // The remainder turns the shorter way round: from 350 to 10 the difference of -340 becomes 20,
  // so half the weight gives 360 and not 180.
  pose.rotation += std::remainder(other.rotation - pose.rotation, 360.0f) * weight;
  pose.scale = Lerp(pose.scale, other.scale, weight);
  pose.color = Lerp(pose.color, other.color, weight);
}

}  // namespace

void Skeleton::Pose(const Playback& playback, std::vector<JointPose>& poses) const {
  poses.clear();
  for (const SkeletonData::Joint& joint : data_->joints) poses.push_back(joint.setUp);
  // Without a clip the set-up pose stands, so a pose always has one entry per joint.
  if (!playback.clip) return;
  for (const SkeletonTrack& track : playback.clip->tracks) track.Apply(playback.time, poses[track.joint]);
}

const Attachment* Skeleton::AttachmentOf(int slot) const {
  std::string_view name = data_->slots[slot].name;
  const Skin* clipSkin = nullptr;
  if (const SkeletonClip* clip = current_.clip) {
    if (clip->skin) clipSkin = &data_->skins[*clip->skin];
    for (const SkeletonTrack& track : clip->tracks) {
      if (track.joint != data_->slots[slot].joint) continue;
      // Tracks are taken in the clip's order, so the last one with a key reached by now names the
      // attachment.
      if (const auto* key = track.sprite.Reached(current_.time - track.start)) name = key->value;
    }
  }
  // The clip's skin goes before the worn one, and the default skin fills the gaps. Each is asked
  // for the same name.
  for (const Skin* skin : {clipSkin, worn_ ? &*worn_ : nullptr, &data_->DefaultSkin()}) {
    if (const Attachment* attachment = skin ? skin->Find(slot, name) : nullptr) return attachment;
  }
  return nullptr;
}

void Skeleton::Draw(Painter& painter) {
  if (!data_) return;
  auto& [poses, previousPoses, placed] = PerRun<Scratch>();
  Pose(current_, poses);
  // Only the joints are mixed. Attachments come from the current clip alone, so pictures switch at
  // once while the bones still glide.
  if (previousWeight_ > 0) {
    Pose(previous_, previousPoses);
    for (std::size_t joint = 0; joint < poses.size(); ++joint) Mix(poses[joint], previousPoses[joint], previousWeight_);
  }

  // The root is its own parent, so the object's space stands in its place to begin with.
  placed.assign(poses.size(), {Affine::From({0, 0}, 0, Vec2(painter.PixelSize()))});
  for (std::size_t joint = 0; joint < poses.size(); ++joint) {
    // Parents come before their children in the list, so the parent is already placed. The root
    // reads its own entry, which holds the object's space until the next line replaces it.
    const PlacedJoint parent = placed[data_->joints[joint].parent];
    placed[joint] = {parent.transform * poses[joint].Transform(), parent.color * poses[joint].color};
  }

  for (int slot = 0; slot < std::ssize(data_->slots); ++slot) {
    const Attachment* attachment = AttachmentOf(slot);
    const PlacedJoint& joint = placed[data_->slots[slot].joint];
    if (!attachment || !attachment->sprite || joint.color.a <= 0) continue;
    const Sprite sprite = attachment->sprite;
    // The pivot falls on the origin: a size of 100 by 40 with a pivot of (0.5, 0) spans (-50, 0)
    // to (50, 40).
    const Rect area{-sprite->size * sprite->pivot, sprite->size * (1.0f - sprite->pivot)};
    painter.SetBlend(data_->slots[slot].blend.value_or(blend));
    painter.Quad(sprite, area, joint.color, joint.transform * attachment->place);
  }
}

}  // namespace mirvo
