// Reads skeleton files. A file is read from top to bottom, so whatever an element names must stand above it.
#include <fmt/core.h>

#include "engine/assets/xml.h"
#include "engine/core/per_run.h"
#include "engine/core/string_map.h"
#include "engine/skeleton/skeleton_data.h"

namespace mirvo {
namespace {

/// No real chain of `extends` is this long; one that is runs in a circle.
constexpr int kDeepestExtension = 8;

// The attribute's name doubles as the kind of thing in the message, as in: no bone "arm" stands
// above this line.
template <class Named>
int RequireNamed(const std::vector<Named>& items, const XmlAttribute& name) {
  const std::optional<int> index = IndexOfNamed(items, name.value);
  if (!index) name.place.Fail(fmt::format("no {} \"{}\" stands above this line", name.name, name.value));
  return *index;
}

// The list also holds what an extended file brought in, so a file can't declare a bone or slot of
// its base again.
template <class Named>
const std::string& NewName(const std::vector<Named>& items, const XmlElement& element) {
  const std::string& name = element.Require("name").value;
  if (IndexOfNamed(items, name)) element.place.Fail(fmt::format("there is a {} \"{}\" already", element.tag, name));
  return name;
}

[[noreturn]] void FailUnexpected(const XmlElement& element) {
  element.place.Fail(fmt::format("<{}> does not belong here", element.tag));
}

JointPose ReadPose(const XmlElement& element) {
  JointPose pose;
  element.Read("pos", pose.position);
  element.Read("rotation", pose.rotation);
  element.Read("scale", pose.scale);
  element.Read("color", pose.color);
  return pose;
}

/// Adds one file, after the file that it extends, to a skeleton.
class SkeletonReader {
 public:
  explicit SkeletonReader(SkeletonData& data) : data_(data) {}

  // The base is read first, so its bones, slots, skins and clips count as standing above
  // everything in this file.
  void ReadFile(std::string_view path, int depth = 0) {
    const XmlElement root = XmlElement::Load(std::string(path) + ".skeleton");
    root.AllowOnly("extends folder");
    if (const XmlAttribute* base = root.Find("extends")) {
      // The first file has depth 0, so a chain of nine files still loads; the ninth fails only if
      // it extends another.
      if (depth == kDeepestExtension) base->place.Fail("the file extends itself");
      // The base gets a reader of its own, which fills the same data but keeps its folder apart
      // from this file's.
      base->place.Blame("extends", [&] { SkeletonReader(data_).ReadFile(base->value, depth + 1); });
    }
    root.Read("folder", folder_);
    for (const XmlElement& child : root.children) {
      if (child.tag == "Skin") {
        ReadSkin(child);
      } else if (child.tag == "Clip") {
        ReadClip(child);
      } else {
        // Joints at the top of the file hang from joint 0, the root that every skeleton starts
        // with.
        ReadJoint(child, 0);
      }
    }
  }

 private:
  /// A name with a "/" is a whole path; any other lies in the file's folder.
  Sprite LoadSprite(const std::string& name, const SourcePlace& place) const {
    // An empty name stays empty and doesn't turn into the bare folder. In the folder "hero", "arm"
    // becomes "hero/arm", while "fx/arm" stays as it is.
    const bool isInFolder = !folder_.empty() && !name.empty() && name.find('/') == std::string::npos;
    Sprite sprite;
    place.Blame("sprite", [&] { ParseField(isInFolder ? folder_ + "/" + name : name, sprite); });
    return sprite;
  }

  // A bone's place in its list isn't its joint, since slots take joints too. After the root, a
  // bone, a slot and a bone get joints 1, 2 and 3, but the second bone is number 2 in the list of
  // bones.
  int BoneJoint(const XmlAttribute& name) const { return data_.bones[RequireNamed(data_.bones, name)].joint; }

  void ReadJoint(const XmlElement& element, int parent) {
    if (element.tag != "Bone" && element.tag != "Slot") FailUnexpected(element);
    // The attribute outranks the nesting. It can name only a bone that has been read, so a
    // parent's index stays below its child's, as drawing needs.
    if (const XmlAttribute* bone = element.Find("bone")) parent = BoneJoint(*bone);
    // The index is taken before the joint is added, and the joint is added before its children,
    // which recursion then places after it.
    const int joint = static_cast<int>(data_.joints.size());
    data_.joints.push_back({parent, ReadPose(element)});
    element.tag == "Bone" ? ReadBone(element, joint) : ReadSlot(element, joint);
    for (const XmlElement& child : element.children) ReadJoint(child, joint);
  }

  void ReadBone(const XmlElement& element, int joint) {
    element.AllowOnly("name bone pos rotation scale color");
    data_.bones.push_back({NewName(data_.bones, element), joint});
  }

  void ReadSlot(const XmlElement& element, int joint) {
    element.AllowOnly("name bone pos rotation scale color sprite blend");
    SkeletonData::Slot slot{NewName(data_.slots, element), joint};
    element.Read("blend", slot.blend);
    if (const XmlAttribute* sprite = element.Find("sprite")) {
      // The slot isn't in the list yet, so the present size is the index it will get. Its picture
      // goes into the default skin under the slot's own name, which is what the slot shows without
      // a track.
      const int index = static_cast<int>(data_.slots.size());
      data_.skins.front().Set(index, slot.name, {LoadSprite(sprite->value, sprite->place)});
    }
    data_.slots.push_back(std::move(slot));
  }

  void ReadSkin(const XmlElement& element) {
    element.AllowOnly("name");
    const std::string& name = element.Require("name").value;
    // A skin of a known name is continued, not replaced, so an extending file can add attachments
    // to a base's skin or to "default", and swap those of the same slot and name.
    if (!data_.FindSkin(name)) data_.skins.emplace_back().name = name;
    Skin& skin = data_.skins[*IndexOfNamed(data_.skins, name)];
    for (const XmlElement& child : element.children) {
      if (child.tag != "Attachment") FailUnexpected(child);
      child.AllowOnly("slot name sprite pos rotation scale");
      const XmlAttribute& slot = child.Require("slot");
      // Without a name the attachment takes the slot's, and so replaces what the slot shows by
      // default.
      std::string attachmentName = slot.value;
      child.Read("name", attachmentName);
      const Sprite sprite = LoadSprite(child.Require("sprite").value, child.place);
      skin.Set(RequireNamed(data_.slots, slot), attachmentName, {sprite, ReadPose(child).Transform()});
    }
  }

  void ReadClip(const XmlElement& element) {
    element.AllowOnly("name duration skin");
    SkeletonClip clip{element.Require("name").value};
    // The parts come before the attributes, since each part may lengthen the clip or bring a skin.
    // A duration or skin written on the clip itself then overrules them, even with a shorter time.
    for (const XmlElement& child : element.children) ReadClipPart(child, clip);
    element.Read("duration", clip.duration);
    if (const XmlAttribute* skin = element.Find("skin")) clip.skin = RequireNamed(data_.skins, *skin);
    // Events at the same time keep the order in which they were read. Playback steps through them
    // by index, so the list must be sorted.
    std::ranges::stable_sort(clip.events, {}, &SkeletonClip::Event::time);
    if (!clip.events.empty() && clip.events.back().time > clip.duration) {
      element.place.Fail("an event lies after the clip's end");
    }
    // A later clip takes the place of an earlier one of that name. The earlier one goes only now,
    // so the new clip could still include it and build on it.
    std::erase_if(data_.clips, [&](const SkeletonClip& earlier) { return earlier.name == clip.name; });
    data_.clips.push_back(std::move(clip));
  }

  void ReadClipPart(const XmlElement& element, SkeletonClip& clip) {
    float at = 0;
    element.Read("at", at);
    if (element.tag == "Track") {
      clip.tracks.push_back(ReadTrack(element, at));
      clip.duration = std::max(clip.duration, clip.tracks.back().End());
    } else if (element.tag == "Event") {
      element.AllowOnly("name at");
      clip.events.push_back({at, element.Require("name").value});
      clip.duration = std::max(clip.duration, at);
    } else if (element.tag == "Include") {
      element.AllowOnly("clip at");
      Include(data_.clips[RequireNamed(data_.clips, element.Require("clip"))], at, clip);
    } else {
      FailUnexpected(element);
    }
  }

  // Tracks and events are copied, so replacing the included clip later doesn't change this one.
  // Included at 2, a track that starts at 0.5 starts at 2.5, and a duration of 1.5 makes the clip
  // last at least 3.5. If several included clips have skins, the last one counts.
  static void Include(const SkeletonClip& included, float at, SkeletonClip& clip) {
    for (const SkeletonTrack& track : included.tracks) clip.tracks.emplace_back(track).start += at;
    for (const SkeletonClip::Event& event : included.events) clip.events.emplace_back(event).time += at;
    clip.duration = std::max(clip.duration, at + included.duration);
    if (included.skin) clip.skin = included.skin;
  }

  SkeletonTrack ReadTrack(const XmlElement& element, float at) {
    SkeletonTrack track{.start = at};
    element.Read("ease", track.ease);
    element.Read("move", track.move);
    element.Read("rotate", track.rotate);
    element.Read("scale", track.scale);
    element.Read("alpha", track.alpha);
    element.Read("color", track.color);
    element.Read("sprite", track.sprite);
    // A track drives either a slot or a bone, and both end up as a joint. Only the slot form may
    // have sprite keys, since bones show nothing.
    if (const XmlAttribute* slotName = element.Find("slot")) {
      element.AllowOnly("slot at ease move rotate scale alpha color sprite");
      const int slot = RequireNamed(data_.slots, *slotName);
      track.joint = data_.slots[slot].joint;
      // Attachments are provided while the file is read, so a sprite that can't be loaded shows up
      // here and not when the clip first plays.
      for (const auto& key : track.sprite.list) ProvideAttachment(slot, key.value, element.place);
    } else {
      element.AllowOnly("bone at ease move rotate scale alpha color");
      track.joint = BoneJoint(element.Require("bone"));
    }
    return track;
  }

  /// A name that no skin knows is a sprite's, so that swapping a picture needs no skin.
  void ProvideAttachment(int slot, const std::string& name, const SourcePlace& place) {
    // One skin that knows the name is enough to stop the search for a sprite. The default then
    // gets no entry, so a figure without that skin shows nothing in the slot for this key.
    if (std::ranges::any_of(data_.skins, [&](const Skin& skin) { return skin.Find(slot, name); })) return;
    data_.skins.front().Set(slot, name, {LoadSprite(name, place)});
  }

  SkeletonData& data_;
  std::string folder_;
};

struct LoadedSkeletons {
  StringMap<SkeletonData> byPath;
};

}  // namespace

const SkeletonData& SkeletonData::Load(std::string_view path) {
  StringMap<SkeletonData>& loaded = PerRun<LoadedSkeletons>().byPath;
  if (const auto found = loaded.find(path); found != loaded.end()) return found->second;
  SkeletonData data{std::string(path)};
  // The default skin must exist before reading begins, since slots and tracks put their sprites
  // into the front skin.
  data.skins.emplace_back().name = "default";
  SkeletonReader(data).ReadFile(path);
  // The skeleton is stored only after the whole file has been read, so an exception leaves no
  // half-filled entry and the next call reads the file again.
  return loaded.emplace(path, std::move(data)).first->second;
}

}  // namespace mirvo
