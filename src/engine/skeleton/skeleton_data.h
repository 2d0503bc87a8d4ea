// What a skeleton file holds: bones, slots, skins and clips. It is read once in a run and shared by every `Skeleton`
// that shows it. Include this from source files only; docs/engine/motion.md describes the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/skeleton/skin.h"
#include "engine/tween/keys.h"

namespace mirvo {

/// A bone within its parent, or a slot within its bone. Children inherit the colour too.
struct JointPose {
  Vec2 position{0, 0};
  float rotation = 0;
  Vec2 scale{1, 1};
  Color color;

  Affine Transform() const { return Affine::From(position, rotation, scale); }
};

/// Keys for one bone or slot. They change the set-up pose and don't replace it, so the tracks of several clips add up.
struct SkeletonTrack {
  int joint = 0;
  /// The time in the clip that the keys count from.
  float start = 0;
  Ease ease = Ease::InOutSine;
  Keys<Vec2> move, scale;
  Keys<float> rotate, alpha;
  Keys<Color> color;
  /// The names of the attachments that a slot shows.
  Keys<std::string> sprite;

  float End() const;
  void Apply(float clipTime, JointPose& pose) const;
};

struct SkeletonClip {
  struct Event {
    float time;
    std::string name;
  };

  std::string name;
  float duration = 0;
  /// Worn over the skeleton's own skin while the clip plays.
  std::optional<int> skin;
  std::vector<SkeletonTrack> tracks;
  /// In order of time.
  std::vector<Event> events;
};

struct SkeletonData {
  /// Bones and slots share one list of joints, in which a parent comes before its children.
  struct Joint {
    int parent;
    JointPose setUp;
  };

  struct Bone {
    std::string name;
    int joint;
  };

  /// Until a track says otherwise, a slot shows the attachment of its own name.
  struct Slot {
    std::string name;
    int joint;
    std::optional<Blend> blend;
  };

  /// Reads the resource `path` + ".skeleton.xml". Throws, with the file and line, on a mistake in it.
  static const SkeletonData& Load(std::string_view path);

  std::string path;
  std::vector<Joint> joints{{0, {}}};
  std::vector<Bone> bones{{"root", 0}};
  /// In drawing order.
  std::vector<Slot> slots;
  /// The first is "default", which stands in for whatever another lacks.
  std::vector<Skin> skins;
  std::vector<SkeletonClip> clips;

  const Skin& DefaultSkin() const { return skins.front(); }
  const Skin* FindSkin(std::string_view name) const;
  const SkeletonClip* FindClip(std::string_view name) const;
  std::optional<int> FindSlot(std::string_view name) const;
};

/// The place in a list of the first item of that name.
template <class Named>
std::optional<int> IndexOfNamed(const std::vector<Named>& items, std::string_view name) {
  const auto found = std::ranges::find(items, name, &Named::name);
  return found == items.end() ? std::nullopt : std::optional(static_cast<int>(found - items.begin()));
}

/// A skeleton's resource path; the empty text is none.
void ParseField(std::string_view text, const SkeletonData*& value);

}  // namespace mirvo
