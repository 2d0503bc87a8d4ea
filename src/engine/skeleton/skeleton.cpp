/*
 * Plays the clips of a skeleton and wears its skins. `Play` begins a clip, and `Animate` moves it
 * on each frame, raising its events and its completion while an earlier clip fades out. Listeners
 * may begin another clip at any of those signals, so each `Raise` reports whether the current clip
 * is still the same run.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/core/logger.h"
#include "engine/core/time.h"
#include "engine/skeleton/skeleton_data.h"

namespace mirvo {
namespace {

std::string Lacks(const SkeletonData& data, std::string_view kind, std::string_view name) {
  return fmt::format("{}.skeleton.xml has no {} \"{}\"", data.path, kind, name);
}

}  // namespace

MIRVO_COMPONENT(Skeleton);

void Skeleton::Describe(Schema& schema) {
  Graphic::Describe(schema);
  MIRVO_FIELDS(data_, clip_, loop_, skin_, speed, crossFade);
}

void Skeleton::Validate() const {
  // An empty name skips `Data()`, so a skeleton with neither names nor data passes.
  if (!clip_.empty() && !Data().FindClip(clip_)) throw std::invalid_argument(Lacks(Data(), "clip", clip_));
  if (!skin_.empty() && !Data().FindSkin(skin_)) throw std::invalid_argument(Lacks(Data(), "skin", skin_));
}

void Skeleton::Awake() {
  if (!worn_ && !skin_.empty()) SetSkin(skin_);
}

void Skeleton::OnEnable() {
  // Once `Play` has been called, enabling the skeleton again no longer restarts the clip.
  if (!directed_ && !clip_.empty()) Begin(Data().FindClip(clip_));
}

void Skeleton::Load(std::string_view path) {
  data_ = &SkeletonData::Load(path);
  skin_.clear();
  worn_.reset();
  // Clips belong to the data they came from, so the current one and any fade must end with it.
  ResetPose();
}

const SkeletonData& Skeleton::Data() const {
  if (!data_) throw std::logic_error("The skeleton has no data");
  return *data_;
}

void Skeleton::Play(std::string_view clip, bool loop) {
  const SkeletonClip* found = Data().FindClip(clip);
  if (!found) return Logger::Error("{}", Lacks(Data(), "clip", clip));
  // A clip that has not moved yet was never seen, so there is nothing of it to fade from.
  if (current_.time > 0 || current_.ended) {
    previous_ = current_;
    // Replaying the same clip does not fade. A zero `crossFade` leaves the weight at 0, which also
    // keeps `Animate` from dividing by it.
    previousWeight_ = found != current_.clip && crossFade > 0 ? 1 : 0;
  }
  loop_ = loop;
  directed_ = true;
  Begin(found);
}

void Skeleton::ResetPose() {
  previousWeight_ = 0;
  Begin(nullptr);
}

void Skeleton::Begin(const SkeletonClip* clip) {
  current_ = {clip};
  clip_ = clip ? clip->name : "";
  ++clipsBegun_;
}

void Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = Data().FindSkin(name);
  if (!skin) return Logger::Error("{}", Lacks(Data(), "skin", name));
  skin_ = skin->name;
  worn_ = *skin;
}

void Skeleton::Animate() {
  // Comes before the return below, so a fade finishes even when the new clip has ended.
  if (previousWeight_ > 0) previousWeight_ -= Time::Delta() / crossFade;
  if (!current_.clip || current_.ended) return;
  const SkeletonClip& clip = *current_.clip;
  current_.time += Time::Delta() * std::max(0.0f, speed);
  // One long step may complete several rounds: with a duration of 0.5 and a time of 1.2,
  // completion is raised at 1.2 and at 0.7, leaving 0.2.
  while (RaiseDueEvents() && current_.time + Time::kRounding >= clip.duration) {
    // A looping clip of no length would never leave this loop, so it ends instead.
    if (loop_ && clip.duration > 0) {
      current_ = {&clip, std::max(0.0f, current_.time - clip.duration)};
    } else {
      current_.time = clip.duration;
      current_.ended = true;
    }
    if (!Raise(onComplete, clip.name) || current_.ended) return;
  }
}

bool Skeleton::RaiseDueEvents() {
  const std::vector<SkeletonClip::Event>& events = current_.clip->events;
  while (current_.nextEvent < events.size() && current_.time + Time::kRounding >= events[current_.nextEvent].time) {
    // The index moves on before the listener runs, so a clip begun there keeps its own fresh
    // index.
    if (!Raise(onEvent, events[current_.nextEvent++].name)) return false;
  }
  return true;
}

bool Skeleton::Raise(const Signal<std::string_view>& signal, std::string_view name) {
  // Counting beginnings also notices a listener that restarts the same clip, which comparing clips
  // would miss.
  const int before = clipsBegun_;
  Guarded([&] { signal(name); });
  return clipsBegun_ == before;
}

}  // namespace mirvo
