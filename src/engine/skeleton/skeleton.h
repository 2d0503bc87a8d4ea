// A figure of sprites on bones that plays named clips, one at a time. Time and events advance with the frames; the pose
// is worked out only when it is drawn, so a figure that nobody sees costs next to nothing.
//
//   chest->Play("open");
//   chest->onComplete.Add({this, [this] { chest->Play("static", /*loop=*/true); }});
#pragma once

#include <string>
#include <string_view>

#include "engine/render/graphic.h"
#include "engine/skeleton/skin.h"

namespace mirvo {

struct JointPose;
struct SkeletonClip;
struct SkeletonData;

class Skeleton : public Graphic {
 public:
  /// 2 plays twice as fast.
  float speed = 1;
  /// The seconds over which one clip gives way to another.
  float crossFade = 0.1f;
  /// With the clip's name, when it reaches its end; for a looping clip, after every round. A listener may call `Play`.
  Signal<std::string_view> onComplete;
  /// With the event's name. When a listener calls `Play`, the rest of the old clip is dropped.
  Signal<std::string_view> onEvent;

  /// Shows the skeleton at a resource path, in its set-up pose. Throws when that cannot be read.
  void Load(std::string_view path);
  /// Throws when there is no skeleton to show.
  const SkeletonData& Data() const;

  /// From its beginning; a clip that does not loop then holds its last pose. An unknown name is logged and changes
  /// nothing.
  void Play(std::string_view clip, bool loop = false);
  /// The clip that plays or has ended; empty in the set-up pose.
  const std::string& CurrentClip() const { return clip_; }
  /// Whether a clip that does not loop has reached its end.
  bool HasEnded() const { return current_.ended; }
  /// Back to the set-up pose, so that the next clip begins without a cross-fade. The listeners stay.
  void ResetPose();

  /// One of the file's skins. An unknown name is logged and changes nothing.
  void SetSkin(std::string_view name);
  /// Wears a copy of a skin that was put together at run time.
  void SetSkin(Skin skin) { worn_ = std::move(skin); }

  void Draw(Painter& painter) override;
  void Describe(Schema& schema) override;
  void Validate() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Animate() override;

 private:
  struct Playback {
    const SkeletonClip* clip = nullptr;
    float time = 0;
    std::size_t nextEvent = 0;
    bool ended = false;
  };

  void Begin(const SkeletonClip* clip);
  /// These answer false when a listener has begun another clip.
  bool RaiseDueEvents();
  bool Raise(const Signal<std::string_view>& signal, std::string_view name);

  void Pose(const Playback& playback, std::vector<JointPose>& poses) const;
  const Attachment* AttachmentOf(int slot) const;

  const SkeletonData* data_ = nullptr;
  std::string clip_;
  bool loop_ = false;
  /// The skin to begin with.
  std::string skin_;

  std::optional<Skin> worn_;
  Playback current_;
  /// The pose that is being left, and how much of it still shows.
  Playback previous_;
  float previousWeight_ = 0;
  int clipsBegun_ = 0;
  /// Until code chooses a clip, the template's starts afresh whenever the figure is enabled, as a pooled effect must.
  bool directed_ = false;
};

}  // namespace mirvo
